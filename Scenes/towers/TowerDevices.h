#pragma once
// A tower's puzzle devices as data: the thing the player uses (S_ItemController), the
// parts it starts (turned, slid or smashed) and the calls its two events make. Events
// name their target by the file's id and one member of a closed set; anything else is
// refused when the file is read, so a built device never calls into nothing.
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/Gameplay/Items/nameAudio.h"
#include "Scripts/Gameplay/Items/typeItem.h"
#include "Scripts/Gameplay/Items/typeKey.h"
#include "Scripts/Gameplay/Items/typeMainItem.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"

enum class TowerPartKind {
    Rotation,  // turns its body about its pivot to `target` angles (P_DataItemRotation)
    Move,      // slides to `target`, a tower position (P_DataItemRotation)
    Smash,     // breaks away (S_DataItemAttack)
};

// Where a part sits in its device: started at once, or carrying the finishing motion.
enum class TowerPartRole { Start, Finish };

struct TowerDevicePart {
    std::string id;
    TowerPartKind kind = TowerPartKind::Rotation;
    TowerPartRole role = TowerPartRole::Finish;
    engine::Vector3 pivot{0.0f};      // the part's own place (tower coordinates)
    engine::Vector3 angles{0.0f};     // its starting turn, degrees
    engine::Vector3 offset{0.0f};     // its body's box centre from the pivot, unturned
    engine::Vector3 size{1.0f};
    bool solid = true;                // the body collides (a gate, a bridge, a wall)
    engine::Vector3 target{0.0f};     // rotation: angles; move: position
    float timeRo = 1.0f;
    engine::Ease ease = engine::Ease::Linear;
    bool isRunActionFinish = true;
    ::nameAudio nameAudio = ::nameAudio::none;
    std::string material;
};

// What a device's event calls: a member of a device or of a part.
enum class TowerEventMember {
    ActionInteract,  // device: use it, as the player would
    FinishLoop,      // device: ready again (a looping one turns the other way next)
    ShowTutorial,    // device: show its hint while it has not run
    RunAudioPlay,    // device or part: play its sound
    Show,            // part: switch its body on
    Hide,            // part: switch its body off
};

struct TowerEventCall {
    std::string target;
    TowerEventMember member = TowerEventMember::ActionInteract;
};

struct TowerDevice {
    std::string id;
    ::typeItem typeItem = ::typeItem::Rotation;
    engine::Vector3 center{0.0f};
    engine::Vector3 size{1.0f};
    bool click = false;  // used by a tap ("ItemClick") as well as by walking up to it ("Item")
    ::typeKey typeKey = ::typeKey::none;
    bool isUseKey = false;
    bool isRemoveKey = false;
    bool isLoop = false;
    ::typeMainItem typeMainItem = ::typeMainItem::none;
    engine::Color colorStart{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Color colorTarget{0.0f, 1.0f, 0.0f, 1.0f};
    ::nameAudio nameAudio = ::nameAudio::none;
    bool isTurnOffHint = false;
    std::string partner;  // itemControllerNext: the other box place of a two-box puzzle
    bool hasHint = false;
    engine::Vector3 hint{0.0f};  // where its hint object floats
    std::string material;
    std::vector<TowerDevicePart> parts;
    std::vector<TowerEventCall> actionStart;
    std::vector<TowerEventCall> actionFinish;
};

// The names events use, shared by the reader, the validator and the documentation.
std::string_view TowerEventMemberName(TowerEventMember member);
// Whether a device (or, when false, a part) has the member.
bool TowerDeviceHasMember(TowerEventMember member);
bool TowerPartHasMember(TowerEventMember member);
