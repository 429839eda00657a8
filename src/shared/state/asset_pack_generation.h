#pragma once

#include <QObject>

class AssetPackChanges;

// A counter that rises by one whenever an asset pack is installed, updated or removed, so
// that data built from pack files can be rebuilt by watching one value. Listens to
// AssetPackChanges for as long as it lives.
class AssetPackGeneration : public QObject
{
    Q_OBJECT

public:
    // `changes`: default AssetPackChanges::instance().
    explicit AssetPackGeneration(AssetPackChanges *changes = nullptr, QObject *parent = nullptr);

    int generation() const { return m_generation; }

Q_SIGNALS:
    void changed();

private:
    int m_generation = 0;
};
