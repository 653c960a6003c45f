/*
 * Checks the JSON text that statedump::dump builds from the game manager, the settings store, the
 * audio engine, the host calls and the log. Each test brings the program into a known state,
 * parses a dump with jansson and looks up single fields. The dump only observes the game, so it
 * must not create a game manager, but it does start the counts of dropped entries afresh.
 */
#include <gtest/gtest.h>
#include <jansson.h>

#include <memory>

#include "StateDump.h"
#include "StateFixture.h"
#include "engine/Audio.h"
#include "engine/JniHelper.h"
#include "engine/Log.h"

namespace {

// Gives back the one reference that json_loads hands out. Values from json_object_get and
// json_array_get are borrowed from the root, so they may be used only while the root's Json is
// alive and must not be released themselves.
struct JsonDeleter {
    void operator()(json_t* j) const { json_decref(j); }
};
using Json = std::unique_ptr<json_t, JsonDeleter>;

class StateDumpTest : public StateFixture {
protected:
    // Uses EXPECT because ASSERT can only stand in a function returning void. A dump that does not
    // parse is reported with the parser's message and comes back as null, so callers assert on the
    // result before they use it.
    Json parseDump()
    {
        json_error_t error;
        Json root(json_loads(statedump::dump().c_str(), 0, &error));
        EXPECT_TRUE(root) << error.text;
        return root;
    }
};

}  // namespace

TEST_F(StateDumpTest, NoGameStateBeforeTheGameManagerExistsAndTheDumpDoesNotMakeOne)
{
    Json root = parseDump();
    ASSERT_TRUE(root);
    // json_object_get gives a null pointer for an absent key, so these lines want the keys left
    // out altogether, not present with a JSON null.
    EXPECT_EQ(json_object_get(root.get(), "player"), nullptr);
    EXPECT_EQ(json_object_get(root.get(), "patients"), nullptr);
    EXPECT_EQ(json_object_get(root.get(), "pockets"), nullptr);
    EXPECT_NE(json_object_get(root.get(), "settings"), nullptr);
    // Asked after the dump, so it would also notice a manager that the dump itself had made.
    EXPECT_EQ(GameManager::existingInstance(), nullptr);
}

TEST_F(StateDumpTest, ReportsThePlayerThePatientsAndThePockets)
{
    GameManager& gm = GameManager::sharedGameManager();
    // Each change goes to a different patient or pocket than the untouched ones checked below, so
    // a dump that mixed up the entries or repeated one of them would fail.
    gm.patients[0]->treatment = gm.treatments[3].get();  // "Tummy"
    gm.patients[2]->state = PatientState::InWard1;
    gm.nursePockets[1]->fill(*gm.treatments[5]);
    gm.player->tutorialShown = true;

    Json root = parseDump();
    ASSERT_TRUE(root);
    json_t* player = json_object_get(root.get(), "player");
    ASSERT_TRUE(json_is_object(player));
    EXPECT_EQ(json_integer_value(json_object_get(player, "score")), 0);
    EXPECT_EQ(json_integer_value(json_object_get(player, "lives")), 3);
    EXPECT_TRUE(json_is_true(json_object_get(player, "isNewUser")));
    EXPECT_TRUE(json_is_true(json_object_get(player, "tutorialShown")));
    EXPECT_STREQ(json_string_value(json_object_get(player, "currentFloor")), "Waiting Room");

    json_t* patients = json_object_get(root.get(), "patients");
    ASSERT_EQ(json_array_size(patients), 6u);
    json_t* first = json_array_get(patients, 0);
    EXPECT_STREQ(json_string_value(json_object_get(first, "imageName")), "patient_1");
    EXPECT_EQ(json_integer_value(json_object_get(first, "state")), 2);
    EXPECT_STREQ(json_string_value(json_object_get(first, "treatment")), "Tummy");
    // States are dumped as the number of the enum value: InWard1 comes out as 3, while patient 0,
    // whose state was not touched, shows 2.
    EXPECT_EQ(json_integer_value(json_object_get(json_array_get(patients, 2), "state")), 3);
    // json_is_null is false for a missing key, so the field must be there and hold a JSON null
    // when a patient has no treatment.
    EXPECT_TRUE(json_is_null(json_object_get(json_array_get(patients, 5), "treatment")));

    json_t* pockets = json_object_get(root.get(), "pockets");
    ASSERT_EQ(json_array_size(pockets), 5u);
    EXPECT_TRUE(json_is_true(json_object_get(json_array_get(pockets, 0), "isEmpty")));
    EXPECT_TRUE(json_is_null(json_object_get(json_array_get(pockets, 0), "treatment")));
    EXPECT_TRUE(json_is_false(json_object_get(json_array_get(pockets, 1), "isEmpty")));
    EXPECT_STREQ(json_string_value(json_object_get(json_array_get(pockets, 1), "treatment")), "Bone Fixing");

    json_t* settings = json_object_get(root.get(), "settings");
    // Read from the settings store rather than the player: the 3 lives were saved when the game
    // manager was first made.
    EXPECT_EQ(json_integer_value(json_object_get(settings, "lives")), 3);
}

TEST_F(StateDumpTest, ListsThatGrowWithPlayKeepTheirNewestEntriesAndTheDumpCountsTheRest)
{
    // A long session without a dump: every list stays within its cap and says what it dropped.
    auto& audio = dynamic_cast<engine::NullAudio&>(engine::Audio::instance());
    // Each list is overfilled by a different amount (250, 7 and 3), so a count reported under the
    // wrong name would show up.
    const std::size_t effects = engine::NullAudio::effectsCapacity + 250;
    for (std::size_t i = 0; i < effects; ++i) audio.playEffect("Sounds/step" + std::to_string(i) + ".wav");
    const std::size_t calls = engine::JniHelper::hostCallCapacity + 7;
    for (std::size_t i = 0; i < calls; ++i)
        (void)engine::JniHelper::findStaticMethod("com/example/Host", "call", "()V");
    // Empties the log record first, so that earlier lines do not add to the three that must be
    // dropped.
    engine::takeLogLines();
    const std::size_t lines = engine::logRecordCapacity + 3;
    for (std::size_t i = 0; i < lines; ++i) engine::log("line %zu", i);

    EXPECT_EQ(audio.effects().size(), engine::NullAudio::effectsCapacity);
    EXPECT_EQ(audio.effects().back().file, "Sounds/step" + std::to_string(effects - 1) + ".wav");
    EXPECT_EQ(audio.forgottenEffects(), 250u);

    Json root = parseDump();
    ASSERT_TRUE(root);
    json_t* dropped = json_object_get(root.get(), "dropped");
    ASSERT_TRUE(json_is_object(dropped));
    // Two caps apply to effects. NullAudio forgets 250 by its own cap, whereas the dump lists at
    // most startedEffectsCapacity of them and counts as dropped whatever was started beyond that.
    EXPECT_EQ(json_integer_value(json_object_get(dropped, "effects")),
              static_cast<json_int_t>(effects - engine::Audio::startedEffectsCapacity));
    EXPECT_EQ(json_integer_value(json_object_get(dropped, "hostCalls")), 7);
    EXPECT_EQ(json_integer_value(json_object_get(dropped, "log")), 3);
    EXPECT_EQ(json_array_size(json_object_get(root.get(), "effects")), engine::Audio::startedEffectsCapacity);
    EXPECT_EQ(json_array_size(json_object_get(root.get(), "hostCalls")), engine::JniHelper::hostCallCapacity);
    EXPECT_EQ(json_array_size(json_object_get(root.get(), "log")), engine::logRecordCapacity);
    // Lines are numbered from 0, so the last place must hold number `lines` - 1. This shows that
    // the oldest entries went and the newest stayed.
    EXPECT_STREQ(json_string_value(json_array_get(json_object_get(root.get(), "log"), engine::logRecordCapacity - 1)),
                 ("line " + std::to_string(lines - 1)).c_str());

    // The counts start again with each dump.
    Json next = parseDump();
    EXPECT_EQ(json_integer_value(json_object_get(json_object_get(next.get(), "dropped"), "effects")), 0);
}
