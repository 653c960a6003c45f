/*
 * Holds the game's fixed content in constant tables and turns each into a list of
 * reference-counted records. Every getter loops over its table, or counts up to a constant, and
 * calls the matching create once per entry. Bone and maze points are stored in picture units and
 * divided into fractions on the way out; the other table values pass through unchanged. No state
 * is kept between calls, so a caller that changes a record changes only its own list.
 */
#include "DataProvider.h"

#include <cstdint>
#include <span>
#include <string>
#include <utility>

namespace {

// Row order matters: GameManager sends in the first patient that is away and reports its index to
// the waiting room, so moving a row changes who arrives first.
struct PatientRow {
    const char* imageName;
    // Both values lie between 0 and 1 and reach Patient::create as one pair.
    float injectionX, injectionY;
};

constexpr PatientRow patientRows[] = {
    {"patient_1", 0.56f, 0.66f}, {"patient_2", 0.57f, 0.61f}, {"patient_3", 0.54f, 0.65f},
    {"patient_4", 0.58f, 0.62f}, {"patient_5", 0.56f, 0.62f}, {"patient_6", 0.53f, 0.59f},
};

struct TreatmentRow {
    const char* name;
    const char* imageName;
    float labButtonX, labButtonY;
};

// GameManager draws one of these at random for each arrival, so six rows give each a chance of
// about 1 in 6, and another row would lower it.
constexpr TreatmentRow treatmentRows[] = {
    {"Pill Maze", "pill_maze_button", 0.33f, 0.30f},   {"Eye Drops", "eye_drop_button", 0.47f, 0.30f},
    {"Injection", "injection_button", 0.60f, 0.30f},   {"Tummy", "tummy_button", 0.75f, 0.30f},
    {"Pill Throw", "pill_throw_button", 0.65f, 0.58f}, {"Bone Fixing", "bone_fixing_button", 0.57f, 0.58f},
};

// The pockets have no data that differs, so a count takes the place of a table.
constexpr int nursePocketCount = 5;

struct FloorRow {
    const char* name;
    const char* imageName;
    // Stored on its own rather than derived from the row index, which starts at 0 while the
    // numbers start at 1.
    int32_t floorNumber;
};

// GameManager starts a new game on the first row, so the Waiting Room has to stay on top for the
// game to open there.
constexpr FloorRow floorRows[] = {
    {"Waiting Room", "floor_1", 1},
    {"Ward 1", "floor_2", 2},
    {"Ward 2", "floor_3", 3},
    {"Lab", "floor_4", 4},
};

// Shared by eye drops and injections; for eye drops imageName is only the part that varies in the
// picture's path.
struct ColouredRow {
    const char* imageName;
    engine::Color3B color;
};

// The image names are digits here: "3" becomes eye_drops_3.png.
constexpr ColouredRow eyeDropRows[] = {
    {"1", {255, 132, 132}}, {"2", {254, 252, 80}},  {"3", {84, 254, 80}},
    {"4", {233, 156, 255}}, {"5", {156, 245, 255}}, {"6", {146, 159, 255}},
};

// Has to match the numbered pictures: 9 asks for bandages_1.png to bandages_9.png.
constexpr int bandageCount = 9;

constexpr ColouredRow injectionRows[] = {
    {"red", {232, 150, 150}},   {"green", {157, 177, 147}},   {"yellow", {205, 200, 166}},
    {"purple", {147, 36, 118}}, {"darkblue", {88, 123, 236}}, {"blue", {118, 133, 143}},
};

// Bone points in pixels of the 1280 x 768 hand x-ray.
struct BoneRow {
    const char* imageName;
    float startX, startY, targetX, targetY;
};

// Half pixels are fine, since the points are floats and are divided before use.
constexpr BoneRow boneRows[] = {
    {"bone1", 1038, 602, 563, 387},       {"bone2", 941, 459, 304, 327},
    {"bone3", 310.5f, 541, 815.5f, 332},  {"bone4", 881, 591, 445, 426},
    {"bone5", 244.5f, 455, 680.5f, 426},  {"bone6", 1012.5f, 212.5f, 553.5f, 199.5f},
    {"bone7", 1091, 396.5f, 561, 373.5f},
};
// These two belong with the rows above: points measured on an x-ray of another size need that size
// here.
constexpr float handWidth = 1280;
constexpr float handHeight = 768;

// Maze walls in units of 1/1764 of the maze picture's width and 1/1202 of its height, measured
// from the picture's centre: x1, y1, x2, y2.
struct EdgeRow {
    // Each wall in the tables is either level (y1 = y2) or upright (x1 = x2).
    float x1, y1, x2, y2;
};
// With the origin in the centre, the picture's borders lie 882 and 601 units away. A few outer
// walls reach slightly past them: 888 / 1764 is 0.503, just over one half.
constexpr float mazeUnitsWide = 1764;
constexpr float mazeUnitsHigh = 1202;

constexpr EdgeRow maze1Edges[] = {
    {-878, 588, 888, 588},    {-884, -592, 884, -592}, {514, -239, 734, -239},  {-700, -247, -346, -247},
    {-540, 115, -336, 115},   {-704, 237, -516, 237},  {-880, 357, -674, 357},  {-858, -357, -674, -357},
    {-724, -473, -532, -473}, {-194, -487, 366, -487}, {674, -357, 858, -357},  {660, -119, 862, -119},
    {342, 481, 544, 481},     {-366, 473, 16, 473},    {-704, 475, -518, 475},  {-364, 237, 372, 237},
    {496, 237, 708, 237},     {-192, 117, 550, 117},   {-374, -5, -182, -5},    {164, -3, 708, -3},
    {164, -121, 538, -121},   {4, -359, 204, -359},    {-540, -119, 6, -119},   {-202, 357, 174, 357},
    {-870, -605, -870, 477},  {-530, 225, -530, 489},  {-690, -259, -690, 249}, {-532, -489, -532, -247},
    {-526, -135, -526, 129},  {-350, 101, -350, 487},  {-178, -19, -178, 131},  {-180, -493, -180, -245},
    {-358, -591, -358, -235}, {6, -373, 6, 119},       {350, -475, 350, -237},  {178, -135, 178, 11},
    {356, 235, 356, 477},     {164, 343, 164, 585},    {688, 353, 688, 581},    {696, -17, 696, 241},
    {524, -591, 524, -105},   {688, -495, 688, -351},  {868, -603, 868, 479},   {350, 363, 702, 363},
    {-8, -245, 364, -245},
};

constexpr EdgeRow maze2Edges[] = {
    {-886, 595, 884, 595},    {-886, -588, 884, -588},  {-362, 237, -160, 237},   {-174, 477, 366, 477},
    {-876, 487, -336, 487},   {-358, -115, 8, -115},    {-710, -117, -518, -117}, {-876, 1, -680, 1},
    {-526, -121, -526, 489},  {-694, -1, -694, 377},    {-350, 337, -350, 493},   {-168, 233, -168, 605},
    {-704, -463, 714, -463},  {-350, -121, -350, 243},  {0, -359, 0, -107},       {-2, 115, -2, 361},
    {174, -117, 174, 367},    {522, -7, 522, 605},      {358, 215, 358, 485},     {706, -7, 706, 263},
    {706, -467, 706, -107},   {516, -467, 516, -225},   {-878, -355, -688, -355}, {-550, -355, 372, -355},
    {-696, -469, -696, -347}, {518, 485, 734, 485},     {670, 359, 884, 359},     {876, -591, 876, 487},
    {-868, -591, -868, 487},  {-732, -233, -144, -233}, {140, -233, 530, -233},   {166, -115, 714, -115},
    {332, 1, 714, 1},         {-180, 123, 372, 123},    {-358, 1, 18, 1},         {-878, 501, -878, 599},
    {877, 465, 877, 603},
};

constexpr EdgeRow maze3Edges[] = {
    {-876, 478, -678, 478},   {-724, -482, -320, -482}, {-698, -234, -510, -234}, {-532, 2, -320, 2},
    {-350, -242, -162, -242}, {-184, -486, 716, -486},  {-2, -358, 708, -358},    {326, 494, 700, 494},
    {526, -122, 870, -122},   {-886, 595, 884, 595},    {-872, -595, 884, -595},  {-872, -364, -658, -364},
    {-698, 372, -510, 372},   {-530, 488, -340, 488},   {-530, -116, -320, -116}, {-352, 124, -162, 124},
    {-12, 128, 178, 128},     {-4, 348, 346, 348},      {-2, -128, 178, -128},    {136, 236, 700, 236},
    {148, -252, 544, -252},   {-522, 487, -522, 599},   {877, 487, 877, 601},     {-874, 477, -874, 601},
    {696, -361, 696, -215},   {168, 457, 168, 607},     {-340, -387, -340, -235}, {336, 345, 336, 501},
    {518, 229, 518, 385},     {690, 345, 690, 501},     {690, -17, 690, 239},     {168, -131, 168, 137},
    {-522, -485, -522, -113}, {-522, -1, -522, 371},    {-352, 115, -352, 491},   {-176, 219, -176, 599},
    {6, -365, 6, 21},         {534, -249, 534, 137},    {-2, 123, -2, 513},       {350, -249, 350, 245},
    {-176, -485, -176, 125},  {-688, -233, -688, 481},  {-866, -597, -866, 481},  {872, -593, 872, 513},
};

struct MazeRow {
    const char* imageName;
    // A view, not a copy: it stays valid because the edge arrays are constants that live as long
    // as the program. It also lets each maze have its own number of walls.
    std::span<const EdgeRow> edges;
};

constexpr MazeRow mazeRows[] = {
    {"maze_1", maze1Edges},
    {"maze_2", maze2Edges},
    {"maze_3", maze3Edges},
};

}  // namespace

std::vector<engine::Ref<Patient>> DataProvider::getPatientsData()
{
    std::vector<engine::Ref<Patient>> list;
    for (const PatientRow& row : patientRows)
        list.push_back(Patient::create("Patient", row.imageName, {row.injectionX, row.injectionY}));
    return list;
}

std::vector<engine::Ref<Treatment>> DataProvider::getTreatmentsData()
{
    std::vector<engine::Ref<Treatment>> list;
    for (const TreatmentRow& row : treatmentRows)
        list.push_back(Treatment::create(row.name, row.imageName, row.labButtonX, row.labButtonY));
    return list;
}

std::vector<engine::Ref<NursePocket>> DataProvider::getNursePocketData()
{
    std::vector<engine::Ref<NursePocket>> list;
    // The pockets start out equal; only their position in the list tells them apart.
    for (int i = 0; i < nursePocketCount; ++i)
        list.push_back(NursePocket::create("Nurse Pocket", "nurse_pocket_background"));
    return list;
}

std::vector<engine::Ref<Floor>> DataProvider::getFloorsList()
{
    std::vector<engine::Ref<Floor>> list;
    for (const FloorRow& row : floorRows) list.push_back(Floor::create(row.name, row.imageName, row.floorNumber));
    return list;
}

std::vector<engine::Ref<EyeDrops>> DataProvider::getEyeDropsData()
{
    std::vector<engine::Ref<EyeDrops>> list;
    for (const ColouredRow& row : eyeDropRows) list.push_back(EyeDrops::create("Eye Drops", row.imageName, row.color));
    return list;
}

std::vector<engine::Ref<Bandage>> DataProvider::getBandagesData()
{
    std::vector<engine::Ref<Bandage>> list;
    // Counts from 1 because the number itself becomes the image name.
    for (int i = 1; i <= bandageCount; ++i) list.push_back(Bandage::create("Bandages", std::to_string(i)));
    return list;
}

std::vector<engine::Ref<Injection>> DataProvider::getInjectionsData()
{
    std::vector<engine::Ref<Injection>> list;
    for (const ColouredRow& row : injectionRows)
        list.push_back(Injection::create("Injections", row.imageName, row.color));
    return list;
}

std::vector<engine::Ref<Maze>> DataProvider::getMazesData()
{
    std::vector<engine::Ref<Maze>> list;
    for (const MazeRow& row : mazeRows) {
        std::vector<engine::Ref<Edge>> edges;
        edges.reserve(row.edges.size());
        // In the first wall of maze_1, (-878, 588) becomes (-0.498, 0.489) and (888, 588) becomes
        // (0.503, 0.489).
        for (const EdgeRow& e : row.edges)
            edges.push_back(Edge::create({e.x1 / mazeUnitsWide, e.y1 / mazeUnitsHigh},
                                         {e.x2 / mazeUnitsWide, e.y2 / mazeUnitsHigh}));
        list.push_back(Maze::create("Maze", row.imageName, std::move(edges)));
    }
    return list;
}

std::vector<engine::Ref<Bone>> DataProvider::getBonesData()
{
    std::vector<engine::Ref<Bone>> list;
    // Bones start unfixed. For bone1 the start (1038, 602) becomes (0.811, 0.784) and the target
    // (563, 387) becomes (0.440, 0.504), so the points suit an x-ray drawn at another size.
    for (const BoneRow& row : boneRows)
        list.push_back(Bone::create("Hand", row.imageName, false, {row.startX / handWidth, row.startY / handHeight},
                                    {row.targetX / handWidth, row.targetY / handHeight}));
    return list;
}
