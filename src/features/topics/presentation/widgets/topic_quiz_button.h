#pragma once

#include <QString>
#include <QWidget>

#include <functional>

// "Test your knowledge" across a topic's page: an outlined button in the primary colour that
// opens the topic's quiz. Hidden while the confessions cite fewer than 3 proof texts for it.
class TopicQuizButton : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMinimumProofTexts = 3;
    static constexpr int kTopGap = 12;
    static constexpr double kRadius = 12;
    static constexpr int kVerticalPadding = 14;
    static constexpr double kIconSize = 20;
    inline static const QString kLabel = QStringLiteral("Test your knowledge");

    // `navigate` pushes a location; the router the button sits under when left out.
    TopicQuizButton(
        const QString &topicId, int proofTextCount, std::function<void(const QString &)> navigate = {}, QWidget *parent = nullptr);

    bool shows() const { return m_proofTextCount >= kMinimumProofTexts; }
    // The location the button opens.
    QString location() const;
    void press();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QRectF buttonRect() const;

    QString m_topicId;
    int m_proofTextCount;
    std::function<void(const QString &)> m_navigate;
    bool m_pressed = false;
};
