#pragma once

#include "SceneNode.h"

#include <optional>
#include <string>
#include <vector>

/// What a scripted player sees at one moment of a run: the program's `dump` and `dump-tree`.
struct ScreenView {
    struct PatientSeen {
        std::string imageName;
        int state = 0;
        std::string treatment;
    };

    std::string dump;  // the dump line as printed, for messages
    double time = 0;
    std::string scene;
    bool inTransition = false;
    int score = -1, lives = -1;
    bool tutorialShown = false;
    std::string currentFloor;
    std::vector<PatientSeen> patients;
    std::vector<std::string> pockets;  // each pocket's treatment, "" when empty
    std::vector<std::string> effects;  // the sounds started since the previous dump
    testsupport::SceneNode tree;

    /// Reads a dump line and, when given, the tree line after it; nothing when either is not what
    /// it should be.
    static std::optional<ScreenView> read(const std::string& dumpLine, const std::string& treeLine = {});

    /// The topmost shown node drawn from `image` (the last in tree order), or null.
    const testsupport::SceneNode* shown(const std::string& image) const;
    /// The shown nodes whose label text is `text`.
    std::vector<const testsupport::SceneNode*> labels(const std::string& text) const;
    /// How many patients are in `state`.
    int count(int state) const;
    /// How many pockets hold `treatment`.
    int inPockets(const std::string& treatment) const;
};
