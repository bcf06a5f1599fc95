// The cascade tool (832): staggers the step-offs and halts of the selected performers within the
// current move (the current subset). The selection is split into departure groups, which step off
// one after another by holding still at the start of their path, and arrival groups, which halt
// one after another by holding still at its end. Both holds are subholds: the subset keeps its
// counts and each performer covers the same path in fewer counts.
//
// The tool holds the settings (A to H below, as the panel names them) and the two orders of the
// selection; it takes no mouse input and draws nothing. Its panel is ToolCascadePanel.
#pragma once

#include <memory>
#include <vector>

#include "tools/Tool.h"

class Group;
class Performer;
class ToolCascadePanel;

class ToolCascade : public Tool
{
public:
    static constexpr int kToolId = 832;
    // Departure orders.
    static constexpr int kDepartSelection = 1110;
    static constexpr int kDepartReverse = 1111;
    static constexpr int kDepartByDistance = 1112;
    static constexpr int kDepartRandom = 1113;
    // Arrival orders.
    static constexpr int kArriveMatchStepoff = 1114;
    static constexpr int kArriveReverseStepoff = 1115;
    static constexpr int kArriveSelection = 1116;
    static constexpr int kArriveReverse = 1117;
    static constexpr int kArriveByDistance = 1118;
    static constexpr int kArriveRandom = 1119;
    // What changed last: the ids of the panel's spin controls and two more.
    static constexpr int kChangedFirstArrival = 1120;      // E
    static constexpr int kChangedFirstDeparture = 1121;    // A
    static constexpr int kChangedDepartureSize = 1122;     // C
    static constexpr int kChangedDepartureGroups = 1123;   // D
    static constexpr int kChangedArrivalSize = 1124;       // G
    static constexpr int kChangedArrivalGroups = 1125;     // H
    static constexpr int kChangedArrivalSpacing = 1126;    // F
    static constexpr int kChangedDepartureSpacing = 1127;  // B
    static constexpr int kChangedSelection = 1128;
    static constexpr int kRecalculated = 1129;

    using PerformerList = std::vector<std::shared_ptr<Performer>>;

    ToolCascade();
    ~ToolCascade() override;

    ToolPanel* CreateToolPanel(wxWindow* parent) override;

    // ---- the orders, rebuilt from the selection (members without data for the set are left out)
    void BuildDepartureOrder(Group* selection, int set, int subset);
    void BuildArrivalOrder(Group* selection, int set, int subset);
    bool ArrivalMatchesDeparture() const;
    int GetLastDepartureCount() const;
    // a comes before b: the longer path in the subset, then the larger y, then the larger x at
    // the subset's start. False when a value compared is not a number.
    static bool CompareByDistance(std::shared_ptr<Performer> a, std::shared_ptr<Performer> b, int set, int subset);

    // ---- the group values and the commands
    // Brings the group numbers and sizes in line with n selected performers and the subset's counts.
    void RecalculateGroups(int performerCount, int counts);
    // Removes the subholds of the selection in the subset.
    static void ClearCascade(int set, int subset, Group* selection);
    // Gives every performer of the two orders its start and end hold in the subset.
    void ApplyCascade(int set, int subset, int counts);
    // The panel's two commands at the current location, each one undo step.
    void CreateCascadeCommand();
    void ClearCascadeCommand();

    const PerformerList& GetDeparturePerformers() const { return departurePerformers; }
    const PerformerList& GetArrivalPerformers() const { return arrivalPerformers; }

    bool GetArrivalEnabled() const { return arrivalEnabled; }
    void SetArrivalEnabled(bool value) { arrivalEnabled = value; }
    bool GetDepartureEnabled() const { return departureEnabled; }
    void SetDepartureEnabled(bool value) { departureEnabled = value; }
    int GetDepartureOrder() const { return departureOrder; }
    void SetDepartureOrder(int value) { departureOrder = value; }
    int GetArrivalOrder() const { return arrivalOrder; }
    void SetArrivalOrder(int value) { arrivalOrder = value; }
    int GetFirstGroupLeavesOnCount() const { return firstGroupLeavesOnCount; }
    void SetFirstGroupLeavesOnCount(int value) { firstGroupLeavesOnCount = value; }
    int GetCountsBetweenStepoffs() const { return countsBetweenStepoffs; }
    void SetCountsBetweenStepoffs(int value) { countsBetweenStepoffs = value; }
    int GetDepartureGroupSize() const { return departureGroupSize; }
    void SetDepartureGroupSize(int value) { departureGroupSize = value; }
    int GetDepartureNumberOfGroups() const { return departureNumberOfGroups; }
    void SetDepartureNumberOfGroups(int value) { departureNumberOfGroups = value; }
    int GetFirstGroupArrivesOnCount() const { return firstGroupArrivesOnCount; }
    void SetFirstGroupArrivesOnCount(int value) { firstGroupArrivesOnCount = value; }
    int GetCountsBetweenArrival() const { return countsBetweenArrival; }
    void SetCountsBetweenArrival(int value) { countsBetweenArrival = value; }
    int GetArrivalGroupSize() const { return arrivalGroupSize; }
    void SetArrivalGroupSize(int value) { arrivalGroupSize = value; }
    int GetArrivalNumberOfGroups() const { return arrivalNumberOfGroups; }
    void SetArrivalNumberOfGroups(int value) { arrivalNumberOfGroups = value; }
    int GetSelectionSize() const { return selectionSize; }
    void SetSelectionSize(int value) { selectionSize = value; }
    int GetLastChangedId() const { return lastChangedId; }
    void SetLastChangedId(int value) { lastChangedId = value; }

private:
    // The selection's members that have data for the set, in selection order.
    static PerformerList prv_Members(Group* selection, int set);
    // The list sorted by distance, each performer's keys read once; reversed puts the shortest
    // path first and turns every tie-break round.
    static void prv_SortByDistance(PerformerList& list, int set, int subset, bool reversed);
    static void prv_Shuffle(PerformerList& list);

    PerformerList departurePerformers;
    PerformerList arrivalPerformers;
    bool arrivalEnabled = false;
    bool departureEnabled = true;
    int departureOrder = kDepartByDistance;
    int arrivalOrder = kArriveMatchStepoff;
    int firstGroupLeavesOnCount = 1;    // A
    int countsBetweenStepoffs = 1;      // B
    int departureGroupSize = 4;         // C
    int departureNumberOfGroups = 1;    // D
    int firstGroupArrivesOnCount = 5;   // E
    int countsBetweenArrival = 1;       // F
    int arrivalGroupSize = 1;           // G
    int arrivalNumberOfGroups = 1;      // H
    int selectionSize = 0;
    int lastChangedId = kChangedDepartureGroups;
};
