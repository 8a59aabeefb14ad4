#include "command_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QString>
#include <QtGlobal>

namespace quibo {

namespace {

constexpr char PROGRAM[] = "quibo";
constexpr char USAGE[] = "使い方 (usage): quibo [--help | --version]";
constexpr char NO_DISPLAY[] =
    "quibo: 画面に接続できません。DISPLAY か WAYLAND_DISPLAY を設定してください "
    "(cannot open a display: set DISPLAY or WAYLAND_DISPLAY)";
constexpr int NO_DISPLAY_STATUS = 1;
constexpr int USAGE_STATUS = 2;

bool is_set(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

bool names_a_platform(int argc, char* argv[]) {
    for (int k = 1; k < argc; ++k)
        if (std::strcmp(argv[k], "-platform") == 0 || std::strcmp(argv[k], "--platform") == 0)
            return true;
    return false;
}

void on_message(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", NO_DISPLAY);
        std::fflush(nullptr);
        std::_Exit(NO_DISPLAY_STATUS);
    }
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

} // namespace

std::optional<int> answer_before_start(int argc, char* argv[]) {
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
    if (!is_set("DISPLAY") && !is_set("WAYLAND_DISPLAY") && !is_set("QT_QPA_PLATFORM") &&
        !names_a_platform(argc, argv)) {
        std::fprintf(stderr, "%s\n", NO_DISPLAY);
        return NO_DISPLAY_STATUS;
    }
    return std::nullopt;
}

void end_quietly_without_display(bool enabled) {
    qInstallMessageHandler(enabled ? on_message : nullptr);
}

std::optional<int> reject_leftover_arguments(int argc, char* argv[]) {
    if (argc < 2)
        return std::nullopt;
    std::fprintf(stderr, "quibo: 不明な引数です (unknown argument): %s\n%s\n", argv[1], USAGE);
    return USAGE_STATUS;
}

} // namespace quibo
