#pragma once

#include <QString>
#include <QWidget>

class QHBoxLayout;

// The diamond between a section label's rules: a 6 by 6 square with slightly rounded
// corners in the primary colour, turned 45 degrees.
class ConfessionSectionOrnament : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kSide = 6;

    explicit ConfessionSectionOrnament(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The head of a block of the browse and saved pages: the text in small heavy
// letter-spaced muted capitals, 12 of space, then one thin rule over the free width or,
// with the ornament, a rule, the diamond and a second rule sharing it 8 apart; then, when
// one is given, 10 of space and the trailing view (which the label takes over).
class ConfessionsSectionLabel : public QWidget
{
    Q_OBJECT

public:
    ConfessionsSectionLabel(const QString &text, QWidget *trailing = nullptr, bool ornament = false, QWidget *parent = nullptr);

    // The text as shown, in capitals.
    QString shownText() const { return m_text; }
    // Null without the ornament.
    ConfessionSectionOrnament *ornament() const { return m_ornament; }
    QWidget *trailing() const { return m_trailing; }

private:
    QString m_text;
    ConfessionSectionOrnament *m_ornament = nullptr;
    QWidget *m_trailing = nullptr;
};

// A 16 px spinner in the primary colour, 10 of space and the message in the muted colour,
// with 24 above and below ("Loading the full text for search…").
class ConfessionsPendingRow : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kSearchPending = QStringLiteral("Loading the full text for search…");

    explicit ConfessionsPendingRow(const QString &message, QWidget *parent = nullptr);

    QString message() const { return m_message; }

private:
    QString m_message;
};
