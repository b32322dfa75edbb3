// The main window of every game as one table. Only the captions that spell out the game
// come from the game; geometry, kinds and fonts are the same in every build.

#include "core/game.h"
#include "core/lottery_profile.h"
#include "ui/control_ids.h"
#include "ui/layout.h"
#include "ui/result_grid.h"

namespace sysproof {
namespace {

// Shared by the template font and all seven fonts of the table, which differ only in size and
// weight.
inline constexpr std::string_view fontFace = "MS Sans Serif";

// Shown before any result exists, so an empty grid reads as "not yet run".
inline constexpr std::string_view noResult = "-------";
// Start caption of the three time cells, 1080 to 1082, one under each pass title.
inline constexpr std::string_view noTime = "used time in seconds";

// The maker's web address line; a reserved name, so it can never point at a real site.
inline constexpr std::string_view makerAddress = "www.sysproof.invalid";

// Compares neighbours only, which is enough for the whole table. Because equal identifiers fail
// too, a pass also proves that none occurs twice. Gaps are allowed: 1014 followed by 1016 is in
// order, 1016 followed by 1016 is not.
constexpr bool idsAscending(const WindowLayout& layout) {
    for (std::size_t i = 1; i < layout.controls.size(); ++i) {
        if (layout.controls[i - 1].id >= layout.controls[i].id) {
            return false;
        }
    }
    return true;
}

// Being constexpr, it serves both the layouts fixed at compile time and the one built for a game
// at run time. Captions are views, not copies, so the texts behind the game's captions must
// outlive the layout. The table takes three pass titles, three win labels and three example lines
// by index, whatever the game.
constexpr WindowLayout buildMainWindowLayout(const Game& game) {
    using K = ControlKind;
    using F = FontRole;
    // The parts must be named in the order WindowLayout declares them. A control too many does not
    // compile; one too few would leave a last entry with identifier 0, which idsAscending()
    // catches, as 0 does not follow 1088. A new control therefore needs its place by identifier
    // and a change of mainWindowControlCount.
    return WindowLayout{
        .window =
            {
                .rect = {32, 6, 609, 406},
                .style = styleBits::popup | styleBits::caption | styleBits::modalFrame |
                         styleBits::setFont | styleBits::noFailCreate | styleBits::threeDLook,
                .caption = "Quorrel - PELLARD",
                .templateFont = {F::Dialog, fontFace, 8, 400},
            },
        .fonts = {{
            {F::Dialog, fontFace, 8, 400},
            {F::Title, fontFace, 24, 700},
            {F::Caption, fontFace, 12, 700},
            {F::Grid, fontFace, 10, 700},
            {F::Path, fontFace, 10, 400},
            {F::Note, fontFace, 8, 700},
            {F::Badge, fontFace, 14, 700},
        }},
        .controls = {{
            // Title, instructions and the example system.
            {1001, K::Label, {180, 10, 335, 25}, F::Title, "PELLARD abbreviated system check"},
            {1002, K::Label, {180, 45, 55, 10}, F::Dialog, "How it works?"},
            {1003, K::Label, {180, 55, 260, 20}, F::Dialog, game.formatHelpText},
            {1004, K::Label, {180, 80, 30, 10}, F::Dialog, "Example"},
            {1005, K::Label, {180, 95, 60, 10}, F::Dialog, game.exampleLines[0]},
            {1006, K::Label, {180, 105, 70, 10}, F::Dialog, game.exampleLines[1]},
            {1007, K::Label, {180, 115, 70, 10}, F::Dialog, game.exampleLines[2]},
            {1008, K::Label, {180, 130, 190, 25}, F::Dialog, game.passPlanText},
            {1009, K::Label, {180, 160, 130, 25}, F::Caption, "Total Numbers in Your system"},
            {1010, K::Label, {270, 85, 100, 40}, F::Grid, game.limitationText},
            {1011, K::Label, {315, 160, 35, 25}, F::Title, ""},

            // Result grid: headings, row captions and the lines between them.
            {1012, K::Label, {210, 206, 75, 10}, F::Grid, game.passTitles[0]},
            {1013, K::Label, {350, 206, 75, 10}, F::Grid, game.passTitles[1]},
            {1014, K::Label, {490, 206, 75, 10}, F::Grid, game.passTitles[2]},
            {1016, K::Label, {180, 251, 25, 10}, F::Grid, game.winLabels[0]},
            {1017, K::Label, {180, 271, 25, 11}, F::Grid, game.winLabels[1]},
            {1018, K::Label, {180, 291, 25, 10}, F::Grid, game.winLabels[2]},
            {1019, K::Label, {175, 301, 65, 30}, F::Grid, grid::testedCaption},
            {1020, K::Line, {180, 236, 390, 5}, F::Dialog, ""},
            {1021, K::Line, {330, 196, 5, 135}, F::Dialog, ""},
            {1022, K::Line, {445, 196, 5, 135}, F::Dialog, ""},
            {1023, K::Line, {180, 196, 390, 5}, F::Dialog, ""},

            // Values of the loaded system and the buttons.
            {1024, K::Label, {355, 158, 80, 25}, F::Caption, "number of combinations"},
            {1025, K::Label, {435, 160, 145, 25}, F::Title, ""},
            {1026, K::PushButton, {450, 80, 130, 35}, F::Dialog, "read file"},
            {1027, K::Label, {175, 385, 410, 15}, F::Path, "Name and path of text file"},
            {1028, K::PushButton, {450, 120, 130, 35}, F::Dialog, "Test data"},

            // Win and tested cells, column by column. Cell 1040 sits 5 units below its row.
            {1030, K::Label, {260, 251, 25, 10}, F::Grid, noResult},
            {1031, K::Label, {260, 271, 25, 10}, F::Grid, noResult},
            {1032, K::Label, {260, 291, 25, 10}, F::Grid, noResult},
            {1033, K::Label, {260, 316, 60, 10}, F::Grid, noResult},
            {1035, K::Label, {365, 251, 25, 10}, F::Grid, noResult},
            {1036, K::Label, {365, 271, 25, 10}, F::Grid, noResult},
            {1037, K::Label, {365, 291, 25, 10}, F::Grid, noResult},
            {1038, K::Label, {365, 316, 75, 10}, F::Grid, noResult},
            {1040, K::Label, {520, 256, 25, 10}, F::Grid, noResult},
            {1041, K::Label, {520, 271, 25, 10}, F::Grid, noResult},
            {1042, K::Label, {520, 291, 25, 10}, F::Grid, noResult},
            {1043, K::Label, {520, 316, 40, 10}, F::Grid, noResult},

            {1044, K::PushButton, {450, 40, 130, 35}, F::Dialog, "The End"},
            {1045, K::Label, {290, 370, 200, 15}, F::Caption, "MINIMUM WIN that you can expect"},
            {1046, K::Label, {485, 351, 90, 10}, F::Note, grid::firstBadCaption},

            // First-bad digit cells: 7, 6 and 5 per pass in every game.
            {1047, K::Label, {185, 341, 15, 10}, F::Grid, ""},
            {1048, K::Label, {210, 341, 15, 10}, F::Grid, ""},
            {1049, K::Label, {230, 341, 15, 10}, F::Grid, ""},
            {1050, K::Label, {250, 341, 15, 10}, F::Grid, ""},
            {1051, K::Label, {270, 341, 15, 10}, F::Grid, ""},
            {1052, K::Label, {290, 341, 15, 10}, F::Grid, ""},
            {1053, K::Label, {310, 341, 15, 10}, F::Grid, ""},
            {1054, K::Label, {335, 341, 15, 10}, F::Grid, ""},
            {1055, K::Label, {355, 341, 15, 10}, F::Grid, ""},
            {1056, K::Label, {375, 341, 15, 10}, F::Grid, ""},
            {1057, K::Label, {395, 341, 15, 10}, F::Grid, ""},
            {1058, K::Label, {415, 341, 15, 10}, F::Grid, ""},
            {1059, K::Label, {435, 341, 15, 10}, F::Grid, ""},
            {1060, K::Label, {475, 341, 15, 10}, F::Grid, ""},
            {1061, K::Label, {495, 341, 15, 10}, F::Grid, ""},
            {1062, K::Label, {515, 341, 15, 10}, F::Grid, ""},
            {1063, K::Label, {535, 341, 15, 10}, F::Grid, ""},
            {1064, K::Label, {555, 341, 15, 10}, F::Grid, ""},
            {1065, K::Frame, {175, 331, 410, 35}, F::Dialog, ""},
            {1068, K::Label, {180, 341, 6, 15}, F::Grid, "("},
            {1069, K::Label, {325, 341, 6, 15}, F::Grid, ")"},
            {1070, K::Label, {330, 341, 5, 10}, F::Grid, "("},
            {1071, K::Label, {466, 341, 5, 15}, F::Grid, "("},
            {1072, K::Label, {570, 341, 9, 15}, F::Grid, ")"},
            {1073, K::Label, {447, 341, 6, 15}, F::Grid, ")"},

            // The game badge and the left-hand column.
            {1074, K::CentredLabel, {380, 95, 55, 15}, F::Badge, "only for"},
            {1075, K::Label, {385, 110, 50, 25}, F::Title, game.gameLabel},
            {1077, K::Frame, {375, 85, 70, 55}, F::Dialog, ""},
            {1078,
             K::Label,
             {180, 35, 235, 10},
             F::Grid,
             "You can enter file with ONLY SCHEMA in it."},
            {1079, K::Label, {30, 10, 120, 10}, F::Note, makerAddress},
            {1080, K::CentredLabel, {185, 221, 140, 10}, F::Dialog, noTime},
            {1081, K::CentredLabel, {335, 221, 110, 10}, F::Dialog, noTime},
            {1082, K::CentredLabel, {450, 221, 120, 10}, F::Dialog, noTime},
            {1083, K::Picture, {20, 30, 133, 308}, F::Dialog, ""},
            {1084, K::Label, {180, 185, 390, 10}, F::Dialog, "Description what we have to do"},
            {1085, K::Label, {40, 355, 100, 10}, F::Note, "We can check more then"},
            {1086, K::Label, {15, 365, 149, 10}, F::Grid, "700000000 numbers per second or"},
            {1087, K::Label, {5, 385, 165, 10}, F::Grid, "16000000 combinations per second"},
            {1088, K::Label, {78, 375, 10, 10}, F::Grid, "or"},
        }},
    };
}

// Every name of ui/control_ids.h stands for a control of the table, of the kind the
// code using the name expects.
// A loop, not find(): GCC's sanitizer builds cannot compare the pointer it returns at
// compile time.
constexpr bool hasControl(const WindowLayout& layout, int id, ControlKind kind) {
    // The first entry with the identifier settles the answer, since idsAscending() rules out a
    // second. Asking for 1083 as a label gives false although the control exists, because the
    // table has it as a picture.
    for (const ControlSpec& control : layout.controls) {
        if (control.id == id) {
            return control.kind == kind;
        }
    }
    // An identifier the table does not have, such as 1015, is a failure just like a wrong kind.
    return false;
}

// The array's length is deduced, so the groups of identifiers need no count at the call. One
// missing or wrong control fails the whole group.
template <std::size_t N>
constexpr bool hasControls(const WindowLayout& layout, const std::array<int, N>& ids,
                           ControlKind kind) {
    for (const int id : ids) {
        if (!hasControl(layout, id, kind)) {
            return false;
        }
    }
    return true;
}

// Ties the identifier constants to the table, so that renumbering one without the other stops the
// build instead of sending a text to the wrong control. A constant added later is covered only
// once it is named here.
constexpr bool namedIdsMatch(const WindowLayout& layout) {
    using K = ControlKind;
    // The two ends are compared with the table's first and last entry, 1001 and 1088. That fixes
    // the range but does not fill it: identifiers such as 1029 or 1076 lie inside and have no
    // control.
    bool match = layout.controls.front().id == control::first &&
                 layout.controls.back().id == control::last &&
                 hasControl(layout, control::highestNumber, K::Label) &&
                 hasControl(layout, control::lineCount, K::Label) &&
                 hasControl(layout, control::readFile, K::PushButton) &&
                 hasControl(layout, control::filePath, K::Label) &&
                 hasControl(layout, control::testData, K::PushButton) &&
                 hasControl(layout, control::theEnd, K::PushButton) &&
                 hasControl(layout, control::estimate, K::Label) &&
                 hasControl(layout, control::picture, K::Picture) &&
                 hasControl(layout, control::firstBadFrame, K::Frame) &&
                 hasControl(layout, control::firstBadCaption, K::Label) &&
                 hasControls(layout, control::passTitles, K::Label) &&
                 hasControls(layout, control::timeCells, K::CentredLabel) &&
                 hasControls(layout, control::rowCaptions, K::Label) &&
                 hasControl(layout, control::testedCaption, K::Label) &&
                 hasControls(layout, control::testedCells, K::Label);
    // Goes through the result grid pass by pass. Once match is false it stays false, and the &&
    // skips the lookups that remain.
    for (std::size_t pass = 0; pass < 3; ++pass) {
        match = match && hasControls(layout, control::winCells[pass], K::Label);
        // Digit cells are given as a first identifier and a width, so each one in the run is
        // looked up. A group starting at 1060 with width 5 covers 1060 to 1064; a width of 6 would
        // reach 1065, which is a frame, and fail.
        for (int k = 0; k < control::firstBadCellCount[pass]; ++k) {
            match = match && hasControl(layout, control::firstBadCells[pass] + k, K::Label);
        }
    }
    return match;
}

}  // namespace

// Makes one layout for each game type, computed by the compiler. The three assertions are
// evaluated when the template is instantiated, so a game whose texts or passes do not suit the
// window breaks the build, not the running program.
template <class P>
const WindowLayout& mainWindowLayout() {
    // Creation order is tab and z order, and find() callers rely on unique identifiers.
    static constexpr WindowLayout layout = buildMainWindowLayout(gameOf<P>());
    // Comes before the check of the names, which counts on each identifier standing in the table
    // once.
    static_assert(idsAscending(layout));
    static_assert(namedIdsMatch(layout), "ui/control_ids.h names a control the table lacks");
    // The compile-time form of the test that the overload below makes at run time.
    static_assert(grid::columnsFit(gameOf<P>()), "the result grid has no cell for a result");
    // The layout is static, so the reference stays valid for the whole run and callers need not
    // copy it.
    return layout;
}

// For a game known only at run time. It returns its own copy of the table, while the template
// hands out a reference to a shared one. Identifiers and kinds do not depend on the game, so the
// checks made for the built-in games hold here too and are not repeated.
std::optional<WindowLayout> mainWindowLayout(const Game& game) {
    // Tested before building, because the table has room for three passes and no way to leave out
    // a column or add one. The caller must be ready for an empty result.
    if (!grid::columnsFit(game)) {
        return std::nullopt;
    }
    return buildMainWindowLayout(game);
}

// The header only declares the template and its body is in this source file, so other sources can
// link only to the instantiations made here. The macro writes one for a game type.
#define SYSPROOF_INSTANTIATE_LAYOUT(P) template const WindowLayout& mainWindowLayout<P>();
// Expands to one instantiation for each game of the list, which is also what sets off the
// assertions for that game. Calling mainWindowLayout<P>() from another source for a type outside
// the list compiles but does not link.
SYSPROOF_FOR_EACH_GAME(SYSPROOF_INSTANTIATE_LAYOUT)
#undef SYSPROOF_INSTANTIATE_LAYOUT

}  // namespace sysproof
