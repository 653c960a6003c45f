// Every label baked into a picture must sit in the middle of the box it was written for. The
// generator keeps each label's intended centre in its SVG source (data-cx, data-cy); this test
// draws the picture again without that one label, and the pixels that differ from the built
// picture are the label's ink. The intended centre is found the same way: a drawing without any
// label, and one with only a small dot in the label's place, in the label's own coordinates, so
// that groups that move or turn the label move the dot alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "ReadFile.h"
#include "engine/Image.h"

namespace {

namespace fs = std::filesystem;
using testsupport::readFile;

struct BakedLabel {
    std::string text;
    bool centredHorizontally = true;
    bool turned = false;    ///< drawn with a rotation of its own
    std::size_t begin = 0;  ///< the element's span in the SVG source
    std::size_t end = 0;
    double centreX = 0;  ///< the intended centre in the label's own coordinates
    double centreY = 0;
};

std::string attribute(const std::string& element, const std::string& name)
{
    const std::string key = " " + name + "=\"";
    const std::size_t at = element.find(key);
    if (at == std::string::npos) return {};
    const std::size_t from = at + key.size();
    return element.substr(from, element.find('"', from) - from);
}

std::vector<BakedLabel> labelsOf(const std::string& svg, std::vector<std::string>& problems)
{
    std::vector<BakedLabel> labels;
    for (std::size_t at = svg.find("<text "); at != std::string::npos; at = svg.find("<text ", at + 1)) {
        const std::size_t close = svg.find("</text>", at);
        if (close == std::string::npos) break;
        const std::string element = svg.substr(at, close + 7 - at);
        const std::string cx = attribute(element, "data-cx");
        if (cx.empty()) {
            problems.push_back("a label made without the generator's text helper: " + element);
            continue;
        }
        BakedLabel label;
        label.text = element.substr(element.find('>') + 1, element.size() - 7 - element.find('>') - 1);
        label.centreX = std::stod(cx);
        label.centreY = std::stod(attribute(element, "data-cy"));
        label.centredHorizontally = attribute(element, "data-anchor") == "middle";
        label.turned = attribute(element, "transform").find("rotate") != std::string::npos;
        label.begin = at;
        label.end = close + 7;
        labels.push_back(label);
    }
    return labels;
}

/// The picture drawn from `svg` at `width` x `height`, through files in `scratch`; empty when the
/// renderer fails.
engine::Image render(const std::string& svg, int width, int height, const fs::path& scratch)
{
    const fs::path source = scratch / "probe.svg";
    const fs::path picture = scratch / "probe.png";
    std::ofstream(source, std::ios::binary) << svg;
    const std::string command = std::string(MEDIRUSH_RSVG_CONVERT) + " -w " + std::to_string(width) + " -h " +
                                std::to_string(height) + " -f png -o '" + picture.string() + "' '" + source.string() +
                                "'";
    engine::Image image;
    if (std::system(command.c_str()) != 0 || !image.loadFile(picture.string())) image = engine::Image();
    return image;
}

struct Box {
    int left = 0, right = -1, top = 0, bottom = -1;
    bool empty() const { return right < left; }
    double centreX() const { return (left + right + 1) / 2.0; }
    double centreY() const { return (top + bottom + 1) / 2.0; }
};

/// The smallest box around the pixels where `a` and `b` differ clearly.
Box differenceOf(const engine::Image& a, const engine::Image& b)
{
    Box box{a.width(), -1, a.height(), -1};
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * a.width() + x) * 4;
            int difference = 0;
            for (int c = 0; c < 4; ++c) {
                difference = std::max(difference, std::abs(a.pixels()[at + c] - b.pixels()[at + c]));
            }
            if (difference < 48) continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

std::string near(const char* axis, double ink, double centre, double tolerance)
{
    if (std::abs(ink - centre) <= tolerance) return {};
    return std::string(axis) + ": the ink is centred at " + std::to_string(ink) + ", the box at " +
           std::to_string(centre) + " (tolerance " + std::to_string(tolerance) + ")";
}

/// Checks every label of one picture; returns what is wrong, one line each.
std::vector<std::string> checkPicture(const fs::path& svgFile, const fs::path& relativePicture, const fs::path& scratch,
                                      int& checked)
{
    std::vector<std::string> problems;
    const std::string svg = readFile(svgFile);
    const std::vector<BakedLabel> labels = labelsOf(svg, problems);
    if (labels.empty()) return problems;
    engine::Image built;
    if (!built.loadFile((fs::path(MEDIRUSH_RESOURCE_DIR) / relativePicture).string())) {
        return {"the built picture is missing or does not decode"};
    }
    fs::create_directories(scratch);
    const auto draw = [&](const std::string& source) { return render(source, built.width(), built.height(), scratch); };
    // Replaces label `index` by `with` and, when `othersToo`, every other label by nothing.
    const auto edited = [&](std::size_t index, const std::string& with, bool othersToo) {
        std::string out = svg;
        for (std::size_t other = labels.size(); other-- > 0;) {
            if (other != index && !othersToo) continue;
            out.replace(labels[other].begin, labels[other].end - labels[other].begin,
                        other == index ? with : std::string());
        }
        return out;
    };
    const engine::Image withoutLabels = draw(edited(labels.size(), {}, true));
    for (std::size_t index = 0; index < labels.size(); ++index) {
        const BakedLabel& label = labels[index];
        const std::string name = "\"" + label.text + "\": ";
        const engine::Image withoutThisOne = draw(edited(index, {}, false));
        const std::string dot = "<circle cx=\"" + std::to_string(label.centreX) + "\" cy=\"" +
                                std::to_string(label.centreY) + "\" r=\"4\" fill=\"#ff00ff\"/>";
        const engine::Image onlyTheDot = draw(edited(index, dot, true));
        if (withoutLabels.empty() || withoutThisOne.empty() || onlyTheDot.empty()) {
            problems.push_back(name + "the picture renderer failed");
            continue;
        }
        const Box ink = differenceOf(built, withoutThisOne);
        const Box centre = differenceOf(onlyTheDot, withoutLabels);
        if (ink.empty()) {
            problems.push_back(name + "the label leaves no ink in the picture (covered, or outside it)");
            continue;
        }
        if (centre.empty()) {
            problems.push_back(name + "the label's box is outside the picture");
            continue;
        }
        // The bounding box of turned text is not the turned box of the text: allow for the slant.
        const double slack = label.turned ? 0.01 * (ink.right - ink.left) : 0.0;
        for (const std::string& problem :
             {near("rows", ink.centreY(), centre.centreY(), 2.0 + slack),
              label.centredHorizontally ? near("columns", ink.centreX(), centre.centreX(), 2.0 + slack)
                                        : std::string()}) {
            if (!problem.empty()) problems.push_back(name + problem);
        }
        ++checked;
    }
    return problems;
}

}  // namespace

TEST(BakedLabelsTest, EveryLabelIsCentredOnItsBoxWithinTwoPixels)
{
    const fs::path svgRoot = fs::path(MEDIRUSH_ASSETS_WORK_DIR) / "svg";
    ASSERT_TRUE(fs::is_directory(svgRoot)) << "build the assets target first: " << svgRoot;
    const fs::path scratch = fs::temp_directory_path() / ("medirush-labels-" + std::to_string(::getpid()));

    std::vector<fs::path> sources;
    for (const auto& entry : fs::recursive_directory_iterator(svgRoot)) {
        // Side panels show only a scene's margins, where no label lies.
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".svg" && name.find("_sides.") == std::string::npos)
            sources.push_back(entry.path());
    }
    std::sort(sources.begin(), sources.end());
    // The renderer runs three times a label: spread the pictures over the processors.
    std::vector<std::vector<std::string>> problems(sources.size());
    std::vector<int> checked(sources.size(), 0);
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (unsigned n = 0; n < std::max(2u, std::thread::hardware_concurrency()); ++n) {
        workers.emplace_back([&, n] {
            for (std::size_t i; (i = next++) < sources.size();) {
                const fs::path relative = fs::relative(sources[i], svgRoot).replace_extension(".png");
                problems[i] = checkPicture(sources[i], relative, scratch / std::to_string(n), checked[i]);
            }
        });
    }
    for (std::thread& worker : workers) worker.join();
    fs::remove_all(scratch);

    for (std::size_t i = 0; i < sources.size(); ++i) {
        for (const std::string& problem : problems[i]) {
            ADD_FAILURE() << fs::relative(sources[i], svgRoot).string() << ": " << problem;
        }
    }
    EXPECT_GT(std::accumulate(checked.begin(), checked.end(), 0), 20) << "the pictures with text were not found";
}
