#pragma once

#include <string>

namespace engine {
class Node;
}

/// The machine-read dumps of the automation mode, one JSON object on one line each.
namespace statedump {

/// Game time, running scene, the player, patients and pockets (once the game manager exists),
/// the floor's selected seat and bed, settings, audio, and the effects, host calls and log
/// lines since the last dump with the counts of those that did not fit ("dropped").
std::string dump();
/// The running scene's node tree.
std::string dumpTree();
/// Class name of a node as the game wrote it (no namespace).
std::string className(const engine::Node& node);
/// The class of the game's layer in the running scene (the outgoing one during a transition).
std::string runningSceneClass();

}  // namespace statedump
