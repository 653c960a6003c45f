/*
 * Launches the program through the shell and turns the JSON lines it prints into a tally of
 * treatments, results and waiting-room arrivals. runMedirush collects standard error through a
 * temporary file, because runCommand hands back standard output alone. readStory starts nothing:
 * it walks the dumps once and reads meaning from scene changes, so they must stay in the order
 * they were printed.
 */
#include "DemoRecord.h"

#include <jansson.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "ProgramRun.h"

namespace testsupport {

DemoRun runMedirush(const std::string& arguments)
{
    // The process id keeps test programs that run side by side from writing to the same file.
    const std::filesystem::path errors =
        std::filesystem::temp_directory_path() / ("medirush-demo-errors-" + std::to_string(::getpid()));
    // The GL driver keeps a few allocations past the end of its context; under the address
    // sanitizer that would count as the program's leak.
    std::string environment = arguments.find("--render") != std::string::npos ? "ASAN_OPTIONS=detect_leaks=0 " : "";
    // The arguments reach the shell unquoted, so one string can carry several options.
    CommandOutput output =
        runCommand(environment + std::string(MEDIRUSH_BINARY_DIR) + "/medirush " + arguments + " 2>" + errors.string());
    DemoRun run;
    run.status = output.status;
    std::istringstream lines(output.out);
    // Only the first character is checked; a broken object still gets in and readStory counts it
    // as unreadable.
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line.front() == '{') run.dumps.push_back(line);
    std::ifstream in(errors);
    std::ostringstream text;
    text << in.rdbuf();
    run.errors = text.str();
    // With an error code the removal cannot throw, so a leftover file does not fail the run.
    std::error_code ec;
    std::filesystem::remove(errors, ec);
    return run;
}

DemoRun runDemo(const std::string& arguments) { return runMedirush("--headless --demo " + arguments); }

namespace {

// json_loads returns an owned reference, while the getters below lend theirs, valid only as long
// as the dump lives.
struct JsonFree {
    void operator()(json_t* json) const { json_decref(json); }
};

// Gives 0 for a null object, a missing key or a value that is no integer.
long integer(json_t* object, const char* key)
{
    return static_cast<long>(json_integer_value(json_object_get(object, key)));
}

}  // namespace

DemoStory readStory(const std::vector<std::string>& dumps)
{
    DemoStory story;
    std::string previous, treatment;
    long scoreAtIntro = 0;
    bool underWay = false;
    for (const std::string& line : dumps) {
        std::unique_ptr<json_t, JsonFree> dump(json_loads(line.c_str(), 0, nullptr));
        json_t* player = dump ? json_object_get(dump.get(), "player") : nullptr;
        const char* sceneText = dump ? json_string_value(json_object_get(dump.get(), "scene")) : nullptr;
        // Skipping leaves `previous` and `underWay` untouched, so a bad dump between two scenes
        // does not hide the change.
        if (!player || !sceneText) {
            ++story.unreadable;
            continue;
        }
        const std::string scene = sceneText;
        const double time = json_number_value(json_object_get(dump.get(), "time"));
        const long score = integer(player, "score");
        json_t* patients = json_object_get(dump.get(), "patients");
        if (scene == "MiniTutorialScene") {
            ++story.treatments;
            treatment.clear();
            for (std::size_t i = 0; i < json_array_size(patients); ++i) {
                json_t* patient = json_array_get(patients, i);
                const char* name = json_string_value(json_object_get(patient, "treatment"));
                if (integer(patient, "state") == 5 && name) treatment = name;
            }
            scoreAtIntro = score;
            underWay = true;
        } else if (scene == "EndGameScene" && underWay) {
            // Cleared at the first result dump, so a second dump of the same screen counts
            // nothing. With 4 at the intro, 5 is a win; 4 or 6 is a loss.
            underWay = false;
            if (score == scoreAtIntro + 1)
                ++story.wins[treatment];
            else
                ++story.losses;
        } else if (scene == "MainMenuScene" && previous == "EndGameScene") {
            story.gameOvers.push_back(time);
        } else if (scene == "WaitingRoomScene") {
            DemoStory::Arrival arrival;
            arrival.time = time;
            json_t* live = json_object_get(dump.get(), "live");
            arrival.objects = integer(live, "objects");
            arrival.nodes = integer(live, "nodes");
            arrival.textures = integer(live, "textures");
            arrival.cachedTextures = integer(live, "cachedTextures");
            arrival.keptTexts = integer(live, "keptTexts");
            for (std::size_t i = 0; i < json_array_size(patients); ++i)
                arrival.seatedPatients += integer(json_array_get(patients, i), "state") == 2 ? 1 : 0;
            json_t* pockets = json_object_get(dump.get(), "pockets");
            // A pocket counts as filled only on a literal false; a missing `isEmpty` does not
            // count.
            for (std::size_t i = 0; i < json_array_size(pockets); ++i)
                arrival.filledPockets += json_is_false(json_object_get(json_array_get(pockets, i), "isEmpty")) ? 1 : 0;
            arrival.newGame = previous == "MainMenuScene" || previous == "TutorialScene";
            story.arrivals.push_back(arrival);
        }
        previous = scene;
    }
    return story;
}

}  // namespace testsupport
