#include "config/command_line.h"

#include <array>

namespace {

// Qt's own options, which QApplication reads and removes once it is made: those that take
// the next argument as their value, and those that stand alone. Qt reads each with one
// dash or two, and the first group also as "-name=value".
constexpr std::array kQtValueOptions{"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry",
    "qwindowtitle", "title", "qwindowicon", "icon", "session", "display", "name", "style", "stylesheet"};
constexpr std::array kQtFlags{"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};

// The app's own options with a value: only the "--name=value" form, since a lone value
// would read as a link to open.
constexpr std::array kValueOptions{"supabase-url", "supabase-publishable-key"};

enum class QtOption { None, Flag, TakesNext, WithValue };

QtOption qtOption(const QString &argument)
{
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    if (name.startsWith(QLatin1String("qmljsdebugger="))) {
        return QtOption::WithValue;
    }
    const qsizetype equals = name.indexOf(QLatin1Char('='));
    const bool inlineValue = equals > 0;
    if (inlineValue) {
        name.truncate(equals);
    }
    for (const char *option : kQtValueOptions) {
        if (name == QLatin1String(option)) {
            return inlineValue ? QtOption::WithValue : QtOption::TakesNext;
        }
    }
    for (const char *flag : kQtFlags) {
        if (!inlineValue && name == QLatin1String(flag)) {
            return QtOption::Flag;
        }
    }
    return QtOption::None;
}

bool isOwnValueOption(const QString &argument)
{
    for (const char *option : kValueOptions) {
        const QString prefix = QStringLiteral("--") + QLatin1String(option) + QLatin1Char('=');
        if (argument.startsWith(prefix)) {
            return true;
        }
    }
    return false;
}

// What the single-instance channel takes as the link: an argument with a scheme.
bool isLink(const QString &argument)
{
    const qsizetype colon = argument.indexOf(QLatin1Char(':'));
    return colon > 0;
}

} // namespace

CommandLine readCommandLine(const QStringList &arguments)
{
    CommandLine line;
    bool linkSeen = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            // Help wins over anything else on the line, as it does for most programs.
            return CommandLine{CommandLine::Action::Help, {}};
        }
        if (argument == QLatin1String("--version")) {
            line.action = line.action == CommandLine::Action::Invalid ? line.action : CommandLine::Action::Version;
            continue;
        }
        if (line.action == CommandLine::Action::Invalid) {
            continue;
        }
        if (argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            if (isOwnValueOption(argument)) {
                continue;
            }
            switch (qtOption(argument)) {
            case QtOption::TakesNext:
                if (i + 1 >= arguments.size()) {
                    line = CommandLine{CommandLine::Action::Invalid, argument};
                } else {
                    ++i;
                }
                continue;
            case QtOption::Flag:
            case QtOption::WithValue:
                continue;
            case QtOption::None:
                break;
            }
            line = CommandLine{CommandLine::Action::Invalid, argument};
            continue;
        }
        // One link; a second one, or a word that is no link, would be silently dropped.
        if (!isLink(argument) || linkSeen) {
            line = CommandLine{CommandLine::Action::Invalid, argument};
            continue;
        }
        linkSeen = true;
    }
    return line;
}

QString commandLineUsage(const QString &webDomain)
{
    const QString site = webDomain.isEmpty() ? QStringLiteral("<web site>") : webDomain;
    return QStringLiteral("Usage: vellumar [option…] [link]\n"
                          "\n"
                          "Opens Vellumar, a Bible-study workspace. With a link, opens the page it names; when Vellumar\n"
                          "already runs with this profile, that window opens it instead.\n"
                          "\n"
                          "Options:\n"
                          "  --help, -h                       Show this help and exit.\n"
                          "  --version                        Show the version and exit.\n"
                          "  --supabase-url=URL               Use the backend at URL (with --supabase-publishable-key;\n"
                          "                                   or VELLUMAR_SUPABASE_URL).\n"
                          "  --supabase-publishable-key=KEY   The backend's publishable key (or\n"
                          "                                   VELLUMAR_SUPABASE_PUBLISHABLE_KEY).\n"
                          "  Qt's own options (-platform NAME, -display DISPLAY, -style STYLE, -reverse, …) are passed on.\n"
                          "  VELLUMAR_BACKEND=none in the environment starts without the local backend.\n"
                          "\n"
                          "Links:\n"
                          "  vellumar://bible?book=BOOK&chapter=N[&verse=N][&translation=ID]\n"
                          "  vellumar://confessions?id=ID[&section=SECTION][&view=full|sections]\n"
                          "  vellumar://topics?id=ID\n"
                          "  vellumar://insights?book=BOOK[&chapter=N][&focus=SECTION]\n"
                          "  vellumar://theologian?id=ID[&book=BOOK]\n"
                          "  https://%1/open?to=TARGET&…\n"
                          "      the same pages: TARGET is bible, confessions, topics, insights or theologian,\n"
                          "      with the same values.\n")
        .arg(site);
}
