#pragma once
// What a map root offers the map controller and the run processing.
class S_ActionGame;

class S_MapBase {
public:
    virtual ~S_MapBase() = default;
    virtual void TurnOnTutorial() = 0;
    virtual void RunActionMap(S_ActionGame* action) = 0;
    virtual void TurnZone(int idCheckPoint) = 0;
};
