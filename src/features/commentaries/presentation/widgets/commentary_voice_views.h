#pragma once

#include "features/bible/application/commentary/commentary_voice.h"
#include "shared/widgets/press_bounce.h"

#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;

// A commentator's card frame: rounded, outlined, on the plain card colour, tinted with the
// primary colour while pressed (7 %) or hovered (3 %); a tap anywhere runs the action.
// While `expanded` it gives no press feedback, hover tint or hand cursor.
class CommentaryVoiceCard : public PressableBase
{
    Q_OBJECT

public:
    CommentaryVoiceCard(QWidget *content, std::function<void()> onTap, bool expanded, QWidget *parent = nullptr);

    QWidget *content() const { return m_content; }
    bool isExpanded() const { return m_expanded; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void hoverChanged(bool hovered) override;
    void tapDown() override;
    void tapReleased() override;

private:
    QWidget *m_content;
    bool m_expanded;
    bool m_hovered = false;
    bool m_pressed = false;
};

// A commentator's portrait, 40 × 40 and covering its circle, decoded at 80 × 80. A
// reference starting "assets/" is a built-in asset, "http://" or "https://" an address;
// any other is a file, read only inside the app's downloaded-content folders. Anything
// absent, elsewhere or unreadable shows the person placeholder.
class CommentaryPortrait : public QWidget
{
    Q_OBJECT

public:
    enum class Source { placeholder, asset, address, deviceFile };

    explicit CommentaryPortrait(const std::optional<QString> &reference, QWidget *parent = nullptr);

    // Where a reference is read from; deviceFile only inside the content folders below
    // `documents`.
    static Source sourceOf(const std::optional<QString> &reference, const QString &documents);
    static QImage decode(const QByteArray &bytes);

    bool showsPlaceholder() const { return m_image.isNull(); }
    QSize sizeHint() const override { return QSize(40, 40); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void fetch(const QUrl &url);

    QImage m_image;
};

// The author's name with the period under it, the portrait before them and the copy action
// at the end.
class CommentaryVoiceHeader : public QWidget
{
    Q_OBJECT

public:
    CommentaryVoiceHeader(const QString &author, const std::optional<QString> &period, QWidget *portrait, const QString &bookId,
        std::function<void()> onCopy, QWidget *parent = nullptr);

    QWidget *copyButton() const { return m_copy; }

private:
    QWidget *m_copy = nullptr;
};

// A voice's texts on the passage, each through `cleaner`, each headed by its work when the
// voice has several; scrolls inside the card.
class CommentaryVoiceBody : public QScrollArea
{
    Q_OBJECT

public:
    CommentaryVoiceBody(const CommentaryVoice &voice, std::function<QString(const QString &)> cleaner, bool expanded,
        std::function<void()> onToggleExpanded, QWidget *parent = nullptr);

    QStringList shownTexts() const;

private:
    QList<QLabel *> m_texts;
};

// "Compare": opens the comparison of the commentators on a passage. While the voices are
// still gathered it is muted and only says so.
class CommentaryConsensusButton : public PressableBase
{
    Q_OBJECT

public:
    CommentaryConsensusButton(QString label, int voiceCount, std::function<void()> onOpen, bool gathering, QWidget *parent = nullptr);

    bool isGathering() const { return m_gathering; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void tap();

    QString m_label;
    bool m_gathering;
    std::function<void()> m_onOpen;
};

// Stand-in for the commentator comparison until it lands: the voices it was given, one
// line each (author and category).
class CommentaryConsensusView : public QWidget
{
    Q_OBJECT

public:
    CommentaryConsensusView(const QString &reference, const QList<CommentaryVoice> &voices, QWidget *parent = nullptr);
};
