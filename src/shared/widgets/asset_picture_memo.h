#pragma once

#include <QImage>
#include <QString>

#include <optional>

class QWidget;

// The built-in picture at `path`, decoded once per run and a missing one remembered as
// missing (a null image): for views that are built again on every visit. UI thread only.
QImage memoizedAssetPicture(const QString &path);

// A hero's built-in picture that follows its window's shell: `pathFor(true)` on the desktop
// shell, `pathFor(false)` otherwise, taken again when the window crosses the desktop shell's
// width. UI thread only.
class ShellHeroPicture
{
public:
    explicit ShellHeroPicture(QString (*pathFor)(bool desktopShell))
        : m_pathFor(pathFor)
    { }

    // Takes the picture of `view`'s shell unless it holds that one: true when it took one.
    bool follow(const QWidget *view);
    // Whether a picture was taken yet.
    bool isChosen() const { return m_forDesktop.has_value(); }
    // Null when the asset is missing (or before the first pick).
    const QImage &image() const { return m_image; }

private:
    QString (*m_pathFor)(bool desktopShell);
    std::optional<bool> m_forDesktop;
    QImage m_image;
};
