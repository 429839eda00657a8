#pragma once

#include "services/desktop_update/desktop_update_linux.h"

#include <QMap>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

// A pretend AppImage run inside a temporary folder: "<root>/apps/Vellumar.AppImage"
// as the image, "<root>/mount" as its mounted directory holding the executable. While
// it lives, the installer sees this environment, records what it would start and how
// it would exit, and keeps time by `scheduler`.
class FakeAppImageRun
{
public:
    explicit FakeAppImageRun(Scheduler *scheduler = nullptr);
    ~FakeAppImageRun();

    QString root() const { return m_dir.path(); }
    QString image() const { return root() + QStringLiteral("/apps/Vellumar.AppImage"); }
    QString staged() const { return image() + QStringLiteral(".update"); }
    QString mount() const { return root() + QStringLiteral("/mount"); }
    QString temp() const { return root() + QStringLiteral("/tmp"); }

    // Environment variables as the installer reads them; setting one to empty unsets it.
    QMap<QString, QString> environment;
    QString executable;

    struct Started
    {
        QString program;
        QStringList arguments;
    };
    QList<Started> started;
    bool startSucceeds = true;
    QStringList exitSteps; // "prepare", "destroy", "terminate", "exit <status>"

    DesktopUpdatePlatform platform;

private:
    QTemporaryDir m_dir;
};

void writeBytes(const QString &path, const QByteArray &bytes);
QByteArray readBytes(const QString &path);
