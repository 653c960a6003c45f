#pragma once

#include <cstdint>

#include "BaseItem.h"

class Floor;
namespace engine {
class SettingsStore;
}

/// The player's progress. Score, lives and the first-run flag are kept in the settings store
/// under "score", "lives" and "isNewUser"; the rest lasts one launch.
class Player : public BaseItem {
public:
    /// A player with the saved values (defaults for keys the store lacks).
    static engine::Ref<Player> create();
    /// Same as create().
    static engine::Ref<Player> player();

    bool init();

    /// Score 0, lives 3.
    void setDefaultValues();
    /// Reads the saved values; a missing key gives false / 0 / 0.
    void loadPlayer();
    /// Writes the saved values and flushes the store.
    void savePlayer();
    /// As savePlayer, but the store writes the file on its own thread, so that the frame that
    /// saves (the end of a treatment) does not wait for the disk.
    void savePlayerInBackground();

    /// The tutorial has been opened in this launch.
    bool tutorialShown = false;
    /// The first-run set-up (three lives) has been done; false on a fresh install.
    bool isNewUser = false;
    /// Patients cured in the current game ("Lives Saved").
    int32_t score = 0;
    /// Lives left in the current game; not clamped here.
    int32_t lives = 0;
    /// The floor the nurse is on; not owning (points into the game manager's floors).
    Floor* currentFloor = nullptr;

private:
    /// Puts the saved values into the settings store and returns it.
    engine::SettingsStore& storeValues() const;
};
