#pragma once

#include <QAbstractButton>

#include <functional>
#include <optional>

// The reader header's translation pill: the translation's abbreviation (with the parallel
// translation beneath it, after "+ ", when one is shown) and a chevron, on a rounded
// surface chip. A click, Enter or Space calls back with the pill itself, so a picker can
// open from it.
class TranslationPill : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr double kLabelMaxWidth = 96.0;
    static constexpr double kChevron = 16.0;
    static constexpr double kRadius = 14.0;

    using TapCallback = std::function<void(QWidget *pill)>;

    explicit TranslationPill(QWidget *parent = nullptr);

    void setTranslations(const QString &translationId, const std::optional<QString> &parallelId);
    void setTapCallback(TapCallback callback) { m_onTap = std::move(callback); }

    QString label() const { return m_label; }
    std::optional<QString> parallelLabel() const { return m_parallelLabel; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QFont labelFont() const;
    QFont parallelFont() const;
    double labelsWidth() const;

    QString m_translationId;
    QString m_label;
    std::optional<QString> m_parallelLabel;
    TapCallback m_onTap;
};
