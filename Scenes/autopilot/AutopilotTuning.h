#pragma once
// The autopilot's figures in one place: how close counts as arrived, how long without
// progress counts as stuck, and where its fingers go. Lengths are world units, times
// game seconds, screen distances pixels of a 1920 x 1080 screen.
struct AutopilotTuning {
    // A goal is reached within this horizontal distance.
    static constexpr float arriveRadius = 0.6f;
    // ...and, for climbs and rides, within this height.
    static constexpr float arriveHeight = 1.0f;
    // A teleport has placed the body when it stands this close to the target.
    static constexpr float teleportRadius = 1.5f;
    // ...or when it has moved this far between two looks: no run covers it in one frame.
    static constexpr float teleportLeap = 4.0f;
    // Progress is a goal distance this much shorter than the best so far.
    static constexpr float progressStep = 0.25f;
    // No progress for this long: stuck.
    static constexpr float stuckSeconds = 4.0f;
    // A platform that never comes near is a stuck run too, but it may take a whole cycle.
    static constexpr float platformWaitLimit = 30.0f;
    // A climb looks this often whether the body has stalled...
    static constexpr float stallCheckSeconds = 0.25f;
    // ...below this speed, and then taps the jump control...
    static constexpr float climbStallSpeed = 1.0f;
    // ...but not more often than this.
    static constexpr float climbJumpGap = 0.8f;
    // A jump still on the ground this long after its tap was refused: tap again.
    static constexpr float takeOffLimit = 0.3f;
    // A slide cannot be steered or cut short: it runs this far (the player's slide
    // length) whatever the hand does. So a slide starts this far from where it should
    // end, and the run before it hands over once it is that close.
    static constexpr float slideLength = 13.0f;
    // A slide that has not started by then is given up and the step runs on foot.
    static constexpr float slideStartLimit = 0.5f;
    // A ride stands still on a platform while it made progress this recently.
    static constexpr float rideCarryGrace = 0.5f;
    // This many deaths in a row on one leg make the run stuck.
    static constexpr int deathsPerLeg = 5;
    // After a respawn the body settles before the route starts again.
    static constexpr float respawnSettle = 0.5f;
    // An answered popup that still stands after this long (longer than any advertisement)
    // is answered again.
    static constexpr float popupAnswerWait = 30.0f;
    // Pad finger: how far from where it went down it pushes (the pad only reads direction).
    static constexpr float stickReach = 120.0f;
    // Camera area: the camera is turned toward a leg's first goal when it looks further
    // away than this, by drags of at most dragPixels over dragFrames frames.
    static constexpr float cameraTurnAngle = 100.0f;
    static constexpr float dragPixels = 300.0f;
    static constexpr int dragFrames = 10;

    // --- a person's hand (sim --human), drawn from the run's seed ---
    // Acting on something the world does (a platform come in reach): a person's reaction.
    static constexpr float reactionMin = 0.15f;
    static constexpr float reactionMax = 0.35f;
    // A planned jump is anticipated: its tap lands up to this late...
    static constexpr float tapJitter = 0.04f;
    // ...except now and then, when it comes this much later: a take-off near the edge.
    static constexpr float lateJumpChance = 0.08f;
    static constexpr float lateJumpMin = 0.06f;
    static constexpr float lateJumpMax = 0.22f;
    // Each step is steered up to this many degrees off its line...
    static constexpr float aimErrorDegrees = 3.0f;
    // ...less and less within this distance of its goal, which a person looks straight at.
    static constexpr float aimFadeDistance = 5.0f;
    // A slide's aim error is this share of a run's.
    static constexpr float slideAimShare = 0.25f;
    // A platform this much further off than its route allows when the hand acts has gone
    // by: the person waits for its next pass.
    static constexpr float carrierReach = 1.0f;
    // No progress for this long makes a person step back for this long...
    static constexpr float backOffAfter = 2.0f;
    static constexpr float backOffSeconds = 0.4f;
    // ...at most this many times on one step.
    static constexpr int backOffTries = 3;
    // A person tries a leg again and again: this many deaths in a row on it are stuck.
    static constexpr int humanDeathsPerLeg = 12;
};
