// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "qt_settings.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>
#include <qpa/qplatformintegrationfactory_p.h>
#include <qpa/qplatformscreen.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

// Qt's platform interface has no compatibility promise: the plugin keys and the native screen
// geometry are read as Qt 6.4 gives them (CONTRIBUTING's "Qt 6.4 work-arounds").
#if QT_VERSION < QT_VERSION_CHECK(6, 4, 0) || QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
#error "Written against Qt 6.4: check QPlatformIntegrationFactory::keys and QPlatformScreen::geometry, then widen this range"
#endif

namespace {

// Below this many pixels a caption's letters run together (the smallest legible bitmap fonts
// are 6 pixels high).
constexpr double kSmallestReadableTextPixels = 6;
// The largest window side X11 and Qt's window system interface can describe.
constexpr double kLargestWindowSide = 32767;

std::string quoted(const char* name, const QByteArray& value)
{
    return std::string(name) + "=\"" + value.toStdString() + '"';
}

// Read as Qt reads them (QByteArray's grammar, C locale; "nan" and "inf" read too).
bool readsAsScale(const QByteArray& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) && value > 0;
}

// "2", "1.5;2" or "HDMI-1=1.5;DP-2=2": every factor given must read as a scale.
bool readsAsScreenScales(const QByteArray& text)
{
    const QList<QByteArray> entries = text.split(';');
    return std::all_of(entries.begin(), entries.end(), [](const QByteArray& entry) {
        if (entry.trimmed().isEmpty())
            return true;
        const qsizetype equals = entry.indexOf('=');
        return readsAsScale(equals < 0 ? entry : entry.mid(equals + 1));
    });
}

// As Qt reads it (qEnvironmentVariableIntValue, C's base 0): 0xC0 and 0300 are 192 to Qt, so
// they must be to us, or we would drop a setting Qt takes and never check the scale it gives.
bool readsAsDpi(const QByteArray& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 0);
    return ok && value > 0;
}

struct NumericSetting {
    const char* name;
    bool (*reads)(const QByteArray&);
    const char* expected;
};

const NumericSetting kNumericSettings[] = {
    {"QT_SCALE_FACTOR", readsAsScale, "a scale, a number greater than 0 such as 1.5"},
    {"QT_SCREEN_SCALE_FACTORS", readsAsScreenScales,
     "a list of scales greater than 0, such as 1.5;2 or HDMI-1=1.5;DP-2=2"},
    {"QT_FONT_DPI", readsAsDpi, "a font resolution, a whole number of dots per inch greater than 0 such as 96"},
};

QStringList platformsNamed(const QByteArray& list)
{
    QStringList names;
    for (const QByteArray& item : list.split(';')) {
        const qsizetype colon = item.indexOf(':');  // "name:plugin arguments"
        const QByteArray name = (colon < 0 ? item : item.left(colon)).trimmed();
        if (!name.isEmpty())
            names.append(QString::fromLocal8Bit(name));
    }
    return names;
}

// The settings a scale may come from, as the user set them, for the message; the desktop's own
// otherwise.
std::string scaleSource()
{
    std::string source;
    for (const NumericSetting& setting : kNumericSettings) {
        if (qEnvironmentVariableIsSet(setting.name))
            source += (source.empty() ? "" : ", ") + quoted(setting.name, qgetenv(setting.name));
    }
    return source.empty() ? "the desktop's setting" : source;
}

std::string number(double value)
{
    return QString::number(value, value >= 100 && value < 1e7 ? 'f' : 'g', value >= 100 && value < 1e7 ? 0 : 3)
        .toStdString();
}

std::string windowName(const QWidget& window)
{
    return "the window \"" + window.windowTitle().toStdString() + '"';
}

std::string wholePixels(double value)
{
    return QString::number(value, 'f', 0).toStdString();
}

std::string pixels(double width, double height)
{
    if (!(width < 1e7 && height < 1e7))
        return "more than 10 million pixels wide";
    return wholePixels(width) + 'x' + wholePixels(height) + " pixels";
}

}  // namespace

QList<QString> InstalledPlatforms()
{
    // Where the application object will look: QT_QPA_PLATFORM_PLUGIN_PATH first, then Qt's plugin
    // folders and QT_PLUGIN_PATH. Qt reads a qt.conf beside the program, and adds the program's
    // own folder, only once an application object exists; and its plugin loader keeps the
    // folders it was first given. So the list is read with one, as the application will read it.
    int argc = 1;
    char name[] = "quorlane";
    char* argv[] = {name, nullptr};
    std::optional<QCoreApplication> core;
    if (!QCoreApplication::instance())
        core.emplace(argc, argv);
    QStringList keys;
    for (const QString& key : QPlatformIntegrationFactory::keys(qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH")))
        keys.append(key.section(QStringLiteral(" (from "), 0, 0));  // those of that path carry it
    keys.sort(Qt::CaseInsensitive);
    keys.removeDuplicates();
    return keys;
}

SettingsVerdict CheckQtEnvironment()
{
    SettingsVerdict verdict;
    for (const NumericSetting& setting : kNumericSettings) {
        if (!qEnvironmentVariableIsSet(setting.name))
            continue;
        const QByteArray value = qgetenv(setting.name);
        if (value.isEmpty() || setting.reads(value))  // empty is unset, to Qt as well
            continue;
        verdict.warnings.push_back(quoted(setting.name, value) + " is not " + setting.expected + "; it is ignored");
        qunsetenv(setting.name);  // Qt would hang on some (0, nan) and guess at others
    }

    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const QStringList named = platformsNamed(platform);
    if (!platform.isEmpty()) {  // empty is unset: Qt takes the desktop's
        // Qt tries the names in turn and takes the first it can load.
        const QStringList installed = InstalledPlatforms();
        const bool anyInstalled = std::any_of(named.begin(), named.end(), [&installed](const QString& name) {
            return installed.contains(name, Qt::CaseInsensitive);
        });
        if (!anyInstalled) {
            verdict.refusal = quoted("QT_QPA_PLATFORM", platform) + " names no platform plugin installed here ("
                              + (installed.isEmpty() ? std::string("none is") : installed.join(", ").toStdString())
                              + "); name one of them, or unset it to use the desktop's";
            const bool waylandNamed = std::any_of(named.begin(), named.end(), [](const QString& name) {
                return name.startsWith(QStringLiteral("wayland"), Qt::CaseInsensitive);
            });
            if (waylandNamed)
                verdict.refusal += "; Qt's Wayland platform plugins come with the package qt6-wayland";
        }
    }
    return verdict;
}

std::string WindowsDoNotFit(const std::vector<const QWidget*>& windows)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || !screen->handle())
        return {};
    const double scale = screen->devicePixelRatio();
    // The screen in its own pixels: at an absurd scale its size in Qt's units rounds to nothing.
    const QRect native = screen->handle()->geometry();
    if (native.isEmpty())
        return {};  // a screen with no output switched on tells nothing of its size
    const double screenPixels = double(native.width()) * native.height();
    for (const QWidget* window : windows) {
        if (!window || window->width() <= 0 || window->height() <= 0)
            continue;
        const double width = window->width() * scale;
        const double height = window->height() * scale;
        const double fitting = std::min(std::sqrt(screenPixels / (double(window->width()) * window->height())),
                                        kLargestWindowSide / std::max(window->width(), window->height()));
        if (!(scale <= fitting)) {
            return "at a scale of " + number(scale) + " (" + scaleSource() + ") " + windowName(*window)
                   + " would be " + pixels(width, height) + ", more than the whole screen ("
                   + pixels(native.width(), native.height()) + ") holds; a scale of at most "
                   + number(std::floor(fitting * 100) / 100) + " fits";
        }
        const int textPixels = QFontInfo(window->font()).pixelSize();
        // A font of less than half a pixel (QT_FONT_DPI of 1 to 4) rounds to 0 pixels: the scale
        // it needs follows from its size in points at the window's resolution.
        const double exactPixels =
            textPixels > 0 ? textPixels : window->font().pointSizeF() * window->logicalDpiY() / 72.0;
        const double readable = exactPixels > 0 ? kSmallestReadableTextPixels / exactPixels
                                                : std::numeric_limits<double>::infinity();
        if (scale < readable) {
            return "at a scale of " + number(scale) + " (" + scaleSource() + ") " + windowName(*window)
                   + " would be " + pixels(width, height) + ", its captions " + number(std::max(textPixels, 0) * scale)
                   + " pixels high: too small to read"
                   + (std::isfinite(readable)
                          ? "; a scale of at least " + number(std::ceil(readable * 100) / 100) + " is needed"
                          : std::string());
        }
    }
    return {};
}
