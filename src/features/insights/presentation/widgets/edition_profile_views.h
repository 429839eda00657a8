#pragma once

#include <QWidget>

struct EditionProfile;
class QAbstractButton;
class InsightsCard;

// The "What it is" facts of an edition: what it covers, its tradition and what it rests on,
// each a muted label in a narrow column beside its value.
class EditionProfileFacts : public QWidget
{
    Q_OBJECT

public:
    explicit EditionProfileFacts(const EditionProfile &profile, QWidget *parent = nullptr);

    // The values in order: covers, tradition, rests on.
    QStringList values() const;
};

// "Where this text comes from": the source row of a text the app carries, with its licence
// and a button that opens the source in the browser. An edition the app does not carry has
// no row, and the view is then an empty box.
class EditionProfileSource : public QWidget
{
    Q_OBJECT

public:
    explicit EditionProfileSource(const EditionProfile &profile, QWidget *parent = nullptr);

    // Null without a source row.
    InsightsCard *card() const { return m_card; }
    QAbstractButton *viewSourceButton() const { return m_button; }

private:
    InsightsCard *m_card = nullptr;
    QAbstractButton *m_button = nullptr;
};
