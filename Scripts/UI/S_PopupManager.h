#pragma once
// Stand-in for the popup manager until the real popups land: it records every call and
// answers as a player who declines every offer. A popup it opens (ShowPopup returns
// true) is declined on the next frame the way the popup's own decline button would:
// the revival respawns the player at the saved checkpoint, the shield lets the hit kill,
// the jet pack lets the fall go on, every other popup just closes. Tests can make it
// refuse to open popups or hold them open.
#include <string>
#include <vector>

#include "Scripts/UI/PopupName.h"
#include "engine/core/Component.h"

class S_PopupManager : public engine::Component {
public:
    static S_PopupManager* Ins;

    enum class Answer {
        Decline,   // open, then decline on the next frame
        Refuse,    // do not open (ShowPopup returns false)
        HoldOpen,  // open and stay open until a test closes it
    };
    Answer answer = Answer::Decline;

    struct Call {
        std::string operation;  // "ShowPopup", "NoThanks_NotInter", "Rw_Continue"
        PopupName name = PopupName::none;
        bool isPauseGame = false;
        bool isShowBG = false;
        std::vector<int> ob;
    };
    std::vector<Call> calls;

    // The popup whose buttons are live.
    PopupName popupName = PopupName::none;

    bool ShowPopup(PopupName name, bool isPauseGame, bool isShowBG, std::vector<int> ob = {});
    // Closes the current popup without an advertisement, with the popup's decline.
    void NoThanks_NotInter();
    // The rewarded continue offer; the stand-in only records it.
    void Rw_Continue();

    // How many times ShowPopup was asked for `name`.
    int CountShown(PopupName name) const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Decline(PopupName name);
    int openedFrame_ = -1;
};
