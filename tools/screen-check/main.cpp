// screen-check [--res DIR] [--known FILE] [--size NAME] [--save NAME] [--screen NAME] [--dump] [--sheets DIR]
// Opens every screen of the game headlessly at every window size from every save state (or those
// named) and prints one line per finding: "<size/save/screen>: <rule>: <node path>: <detail>".
// Findings listed in the known file (default tools/screen-check/known-findings.txt) are marked
// "known"; the exit status is 1 when any finding is not known or a known line is stale (see
// KnownFindings.h). --dump prints each screen's node tree as well. --sheets draws every screen with the
// desktop's OpenGL and fonts (so text is measured as a player sees it; it needs a display, e.g. under
// xvfb-run) and writes one contact sheet per size and save, DIR/<size>-<save>.png.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/GlOffscreen.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/scene/View.h"
#include "engine/testing/HeadlessApp.h"
#include "tools/screen-check/ContactSheet.h"
#include "tools/screen-check/KnownFindings.h"
#include "tools/screen-check/ScreenTour.h"

namespace {

constexpr int kUsageError = 2;
constexpr const char* kKnownFile = "tools/screen-check/known-findings.txt";

struct Flags {
    std::filesystem::path resources = MIVANE_SOURCE_DIR_DEFAULT;
    std::optional<std::filesystem::path> known;
    std::optional<std::string> size;
    std::optional<std::string> save;
    std::optional<std::string> screen;
    std::optional<std::filesystem::path> sheets;
    bool dump = false;
};

std::optional<Flags> parse(int argc, char** argv) {
    Flags flags;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--dump") {
            flags.dump = true;
            continue;
        }
        if (i + 1 >= argc) return std::nullopt;
        const std::string value = argv[++i];
        if (flag == "--res")
            flags.resources = value;
        else if (flag == "--known")
            flags.known = value;
        else if (flag == "--size")
            flags.size = value;
        else if (flag == "--save")
            flags.save = value;
        else if (flag == "--screen")
            flags.screen = value;
        else if (flag == "--sheets")
            flags.sheets = value;
        else
            return std::nullopt;
    }
    return flags;
}

bool wanted(const std::optional<std::string>& filter, const char* name) { return !filter || *filter == name; }

// The largest window of the tour, which the drawing window must hold.
engine::Size largestWindow() {
    engine::Size largest;
    for (const auto& size : ScreenTour::windowSizes()) {
        largest.width = std::max(largest.width, size.pixels.width);
        largest.height = std::max(largest.height, size.pixels.height);
    }
    return largest;
}

// Draws the running screen once with the desktop backend and puts it on the sheet.
void photograph(engine::GlOffscreen& gl, ContactSheet& sheet, const std::string& name,
                engine::testing::HeadlessApp& app) {
    const engine::Size pixels = app.director().getView()->getFrameSize();
    auto context = gl.makeContext(pixels, app.director().getView()->getScale());
    if (!context) return;
    engine::GlRenderContext* drawn = context.get();
    app.runner().setRenderContext(std::move(context));
    engine::Node::requestRedraw();
    app.frames(1);
    sheet.add(name, drawn->pixelWidth(), drawn->pixelHeight(), drawn->readPixels());
    app.runner().setRenderContext(std::make_unique<engine::NullRenderBackend>());
}

}  // namespace

int main(int argc, char** argv) {
    const auto flags = parse(argc, argv);
    if (!flags) {
        std::fprintf(stderr,
                     "usage: %s [--res DIR] [--known FILE] [--size NAME] [--save NAME] [--screen NAME] [--dump] "
                     "[--sheets DIR]\n",
                     argv[0]);
        return kUsageError;
    }
    const std::filesystem::path knownFile = flags->known.value_or(flags->resources / kKnownFile);
    std::ifstream knownStream(knownFile);
    std::stringstream knownText;
    knownText << knownStream.rdbuf();
    std::vector<std::string> errors;
    KnownFindings known = KnownFindings::parse(knownText.str(), errors);
    for (const std::string& error : errors) std::printf("screen-check: %s: %s\n", knownFile.c_str(), error.c_str());

    std::unique_ptr<engine::GlOffscreen> gl;
    if (flags->sheets) {
        std::string why;
        gl = engine::GlOffscreen::open(largestWindow(), why);
        if (!gl) {
            std::fprintf(stderr, "screen-check: cannot draw the contact sheets: %s\n", why.c_str());
            return kUsageError;
        }
        std::filesystem::create_directories(*flags->sheets);
    }
    const ScreenTour tour(flags->resources);
    std::size_t screens = 0, newFindings = 0, knownFindings = 0;
    const ScreenTour::Observer dump = [](const std::string& name, engine::testing::HeadlessApp& app) {
        std::printf("== %s\n%s\n", name.c_str(), app.dumpScene().c_str());
    };
    for (const auto& size : ScreenTour::windowSizes()) {
        if (!wanted(flags->size, size.name)) continue;
        for (const auto& save : ScreenTour::saveStates()) {
            if (!wanted(flags->save, save.name)) continue;
            ContactSheet sheet;
            const ScreenTour::Observer look = [&](const std::string& name, engine::testing::HeadlessApp& app) {
                if (flags->dump) dump(name, app);
                if (gl) photograph(*gl, sheet, name, app);
            };
            for (const auto& screen : ScreenTour::screens()) {
                if (!wanted(flags->screen, screen.name)) continue;
                const ScreenTour::Visit visit = tour.visit(size, save, screen, look);
                ++screens;
                known.checked(visit.name);
                for (const ScreenFinding& finding : visit.findings) {
                    const bool isKnown = known.matches(visit.name, finding);
                    ++(isKnown ? knownFindings : newFindings);
                    std::printf("%s%s: %s: %s: %s\n", isKnown ? "known " : "", visit.name.c_str(), finding.rule.c_str(),
                                finding.path.c_str(), finding.detail.c_str());
                }
            }
            const auto file = flags->sheets ? *flags->sheets / (std::string(size.name) + "-" + save.name + ".png")
                                            : std::filesystem::path();
            if (gl && sheet.write(file)) std::printf("screen-check: contact sheet %s\n", file.c_str());
        }
    }
    std::size_t stale = 0;
    for (const auto& entry : known.stale()) {
        std::printf("screen-check: %s:%d \"%s %s %s\" is mended on a screen it names; narrow or remove it\n",
                    knownFile.c_str(), entry.line, entry.screen.c_str(), entry.rule.c_str(), entry.path.c_str());
        ++stale;
    }
    std::printf("screen-check: %zu screens, %zu new findings, %zu known, %zu stale known lines\n", screens, newFindings,
                knownFindings, stale);
    if (screens == 0) std::printf("screen-check: no screen is called so\n");
    return screens > 0 && newFindings == 0 && stale == 0 && errors.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
