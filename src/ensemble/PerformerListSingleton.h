// The roster of performers.
#pragma once

#include <memory>
#include <string>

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
};
