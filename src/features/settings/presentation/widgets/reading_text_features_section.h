#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class ReadingPreferencesStore;
class SettingsSwitch;

// One text-feature switch: the title (16 px, regular, text colour) and the optional
// subtitle (13 px, muted) 2 px below it, the switch at the end, 8 px above and below and a
// 0.5 px border line along the bottom.
class ReadingFeatureToggleRow : public QWidget
{
    Q_OBJECT

public:
    ReadingFeatureToggleRow(
        const QString &title, const QString &subtitle, bool value, std::function<void(bool)> onChanged, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    QString subtitle() const { return m_subtitle; }
    SettingsSwitch *toggle() const { return m_switch; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
    QString m_subtitle;
    SettingsSwitch *m_switch = nullptr;
};

// The five text features of the reader: "Verse by Verse", "Poetry Lines", "Red Letters
// (for words of Christ)", "Verse Numbers" and "Drop Chapter Number". Whether a change also
// moves the preset to custom is the store's rule.
class ReadingTextFeaturesSection : public QWidget
{
    Q_OBJECT

public:
    explicit ReadingTextFeaturesSection(ReadingPreferencesStore &store, QWidget *parent = nullptr);

    QList<ReadingFeatureToggleRow *> rows() const { return m_rows; }

private:
    QList<ReadingFeatureToggleRow *> m_rows;
};
