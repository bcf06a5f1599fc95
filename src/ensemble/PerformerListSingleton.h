// The roster of performers.
#pragma once

#include <memory>
#include <string>

#include "foundation/VECTOR3.h"

class DrillPanel;
class Performer;

class PerformerListSingleton
{
public:
    // The roster, or null while there is none.
    static PerformerListSingleton* Instance();

    // The roster's performer with that id; empty when there is none.
    std::shared_ptr<Performer> GetPerformerByName(std::string name);
    // The print-layout page registered with the roster; null when there is none.
    DrillPanel* GetDrillPanel();
    // The field point the field view stored before the latest pointer motion, and the point of
    // the last left-button press.
    VECTOR3 GetLastMousePoint() const;
    VECTOR3 GetMouseDownPoint() const;

    // --- Used by the set list
    bool IsPlaying() const;
    // Places every performer at the set and count, in roster order.
    void SetCurrentSetAndCountForAll(int set, int count);
    void UpdatePropsThenPerformers();
    void UpdateSelectionWidgets(bool moveRotateCentre, bool updateSlant);
    void InsertSetForAll(int counts, int set);
    void ConvertSetToSubsetForAll(int set, int subsetIndex);
    void ConvertSubsetToSetForAll(int set, int subset, int startCount);
    bool AllStandStillIn(int set, int subset);
    void RecalculatePathsForSet(int set, int counts);
};
