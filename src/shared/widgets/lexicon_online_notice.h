#pragma once

#include "services/word_study/lexicon_sources.h"
#include "shared/widgets/height_for_width_widget.h"
#include "shared/widgets/press_bounce.h"
#include "utils/color.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class AppRouter;

// One line under lexicon entries when online lexicons were skipped for want of a
// connection or did not answer, with "Retry". Nothing (a box of zero size) otherwise.
class LexiconOnlineNotice : public QWidget
{
    Q_OBJECT

public:
    LexiconOnlineNotice(const LexiconSources &sources, std::function<void()> onRetry, QWidget *parent = nullptr);

    static bool isNeeded(const LexiconSources &sources);
    static QString message(const LexiconSources &sources);
    static QString shortLabel(const LexiconSourceConfig &source);

    // Null when the notice is not needed.
    QWidget *retryButton() const { return m_retry; }
    QString text() const { return m_message; }

private:
    QString m_message;
    QWidget *m_retry = nullptr;
};

// One pill: a stadium at least 32 high, filled with the primary colour when selected.
class LexiconPill : public PressableBase
{
    Q_OBJECT

public:
    LexiconPill(const QString &label, bool selected, std::function<void()> onTap, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    bool isSelected() const { return m_selected; }
    QSize sizeHint() const override;

protected:
    void hoverChanged(bool hovered) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    bool m_selected;
    bool m_hovered = false;
};

// A pill per lexicon source that answered, then the extra labels; pill i is selected when i
// is the selected index and reports i when tapped. The pills wrap with 6 between them.
class LexiconSourcePills : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    LexiconSourcePills(const QList<LexiconEntryRecord> &entries, int selectedIndex, std::function<void(int)> onSelect,
        const QStringList &extraLabels = {}, QWidget *parent = nullptr);

    QList<LexiconPill *> pills() const { return m_pills; }
    int heightForWidth(int width) const override;

protected:
    int hintWidth() const override;
    void resizeEvent(QResizeEvent *event) override;

private:
    double place(double width, bool apply) const;

    QList<LexiconPill *> m_pills;
};

// "Full page": opens the lexeme page of the Strong's number, expanding from the button.
class OpenLexiconPageButton : public PressableBase
{
    Q_OBJECT

public:
    explicit OpenLexiconPageButton(const QString &strongNumber, AppRouter *router = nullptr, QWidget *parent = nullptr);

    QString route() const { return QStringLiteral("/lexicon/") + m_strong; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void open();

    QString m_strong;
    AppRouter *m_router;
};

// "LEXICON", a line filling the row, and the full-page button when a number is given.
class LexiconDividerRow : public QWidget
{
    Q_OBJECT

public:
    explicit LexiconDividerRow(std::optional<QString> strongNumber = std::nullopt, AppRouter *router = nullptr, QWidget *parent = nullptr);

    OpenLexiconPageButton *pageButton() const { return m_button; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    OpenLexiconPageButton *m_button = nullptr;
    QWidget *m_label;
};

// The lexicon glyph in one colour, in a square of `size`.
class LexiconIcon : public QWidget
{
    Q_OBJECT

public:
    LexiconIcon(Color color, double size, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Color m_color;
};
