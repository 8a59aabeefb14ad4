/*
 * Decides, from the arguments and the environment, whether the program should stop and with which
 * exit code. An empty optional lets start-up go on, while a number is for the caller to exit with.
 * The checks before start-up walk argv against a table of Qt's options and change nothing in it.
 * The message handler covers what they cannot foresee, a display that is named but fails to open,
 * and it ends the process itself.
 */
#include "command_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QString>
#include <QtGlobal>

namespace quibo {

namespace {

constexpr char PROGRAM[] = "quibo";
constexpr char USAGE[] = "使い方 (usage): quibo [-h | --help | --version]";
constexpr char NO_DISPLAY[] =
    "quibo: 画面に接続できません。DISPLAY か WAYLAND_DISPLAY を設定してください "
    "(cannot open a display: set DISPLAY or WAYLAND_DISPLAY)";
constexpr int NO_DISPLAY_STATUS = 1;
constexpr int USAGE_STATUS = 2;

// A variable set to an empty string counts as unset, so DISPLAY="" does not pass for a display.
bool is_set(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// Qt's own options, which QApplication takes out of the arguments (some only
// on X11); `takes_value` when the next argument is the option's value.
struct QtOption {
    // Spelled with one dash, because arguments are compared after single_dash.
    const char* name;
    bool takes_value;
};
constexpr QtOption QT_OPTIONS[] = {
    {"-platform", true},        {"-platformpluginpath", true},
    {"-platformtheme", true},   {"-plugin", true},
    {"-qwindowgeometry", true}, {"-qwindowtitle", true},
    {"-qwindowicon", true},     {"-geometry", true},
    {"-title", true},           {"-icon", true},
    {"-display", true},         {"-name", true},
    {"-visual", true},          {"-session", true},
    {"-style", true},           {"-stylesheet", true},
    {"-qmljsdebugger", true},   {"-reverse", false},
    {"-testability", false},    {"-widgetcount", false},
    {"-qdevel", false},         {"-sync", false},
    {"-nograb", false},         {"-dograb", false},
};
// Options Qt also takes as "-option=value".
constexpr const char* QT_OPTIONS_WITH_EQUALS[] = {"-style=", "-stylesheet=", "-qmljsdebugger="};

// Qt reads "--option" as "-option".
const char* single_dash(const char* argument) {
    // "--style" becomes "-style" by stepping one character into the same string, so nothing is
    // allocated. A bare "--" becomes "-", which matches no option.
    return std::strncmp(argument, "--", 2) == 0 ? argument + 1 : argument;
}

const QtOption* qt_option(const char* argument) {
    const char* name = single_dash(argument);
    for (const QtOption& option : QT_OPTIONS)
        if (std::strcmp(name, option.name) == 0)
            return &option;
    return nullptr;
}

bool is_qt_option_with_value(const char* argument) {
    // Only the prefix has to match, so "--style=fusion" and an empty "-style=" both pass.
    const char* name = single_dash(argument);
    for (const char* prefix : QT_OPTIONS_WITH_EQUALS)
        if (std::strncmp(name, prefix, std::strlen(prefix)) == 0)
            return true;
    return false;
}

// The first argument that is neither ours nor Qt's, or nullptr.
const char* unknown_argument(int argc, char* argv[]) {
    for (int k = 1; k < argc; ++k) {
        if (const QtOption* option = qt_option(argv[k])) {
            // Steps over the value so that it is not taken for an unknown argument: in "-title
            // Sums -x", "Sums" is skipped and "-x" is returned. An option that comes last without
            // its value just ends the loop.
            if (option->takes_value)
                ++k;
            continue;
        }
        if (!is_qt_option_with_value(argv[k]))
            return argv[k];
    }
    return nullptr;
}

// A window system named on the command line rather than in the environment.
bool names_a_display(int argc, char* argv[]) {
    for (int k = 1; k < argc; ++k)
        if (const QtOption* option = qt_option(argv[k]);
            option != nullptr && (std::strcmp(option->name, "-platform") == 0 ||
                                  std::strcmp(option->name, "-display") == 0))
            return true;
    return false;
}

int refuse(const char* argument) {
    std::fprintf(stderr, "quibo: 不明な引数です (unknown argument): %s\n%s\n", argument, USAGE);
    return USAGE_STATUS;
}

void on_message(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", NO_DISPLAY);
        // _Exit runs no exit handlers and flushes no streams, so pending output has to be written
        // first. Returning instead would let Qt abort after a fatal message.
        std::fflush(nullptr);
        std::_Exit(NO_DISPLAY_STATUS);
    }
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

} // namespace

std::optional<int> answer_before_start(int argc, char* argv[]) {
    // This pass covers all arguments before unknown ones are looked for, so "quibo --bad --help"
    // prints the usage and succeeds.
    for (int k = 1; k < argc; ++k) {
        if (std::strcmp(argv[k], "--help") == 0 || std::strcmp(argv[k], "-h") == 0) {
            std::printf("%s\n", USAGE);
            return EXIT_SUCCESS;
        }
        if (std::strcmp(argv[k], "--version") == 0) {
            std::printf("%s %s\n", PROGRAM, QUIBO_VERSION);
            return EXIT_SUCCESS;
        }
    }
    // Before any display is opened: a mistyped argument is named whether or
    // not a window system can be reached.
    if (const char* unknown = unknown_argument(argc, argv))
        return refuse(unknown);
    // One of these four is enough to go on; whether that display really opens is not tested here.
    if (!is_set("DISPLAY") && !is_set("WAYLAND_DISPLAY") && !is_set("QT_QPA_PLATFORM") &&
        !names_a_display(argc, argv)) {
        std::fprintf(stderr, "%s\n", NO_DISPLAY);
        return NO_DISPLAY_STATUS;
    }
    return std::nullopt;
}

void end_quietly_without_display(bool enabled) {
    // A null handler puts Qt's default one back.
    qInstallMessageHandler(enabled ? on_message : nullptr);
}

std::optional<int> reject_leftover_arguments(int argc, char* argv[]) {
    if (argc < 2)
        return std::nullopt;
    return refuse(argv[1]);
}

} // namespace quibo
