#pragma once
// Shared tuning of a kind of police character: an officer, or an arena bot (isNPC).
struct S_DataBotPolice {
    float speedWalk = 3.5f;
    float speedRun = 6.0f;
    // Not read by the game.
    float radiusAttack = 5.0f;
    float timeOut = 5.0f;
    float radiusLook = 5.0f;
    float AngleLook = 30.0f;
    bool isNPC = false;
};
