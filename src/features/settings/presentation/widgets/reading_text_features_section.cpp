/*
 * Builds a column of switch rows for the reader's text features. The section reads each current
 * value from the store once, in its constructor, and pairs it with the store setter that changes
 * it. A flipped switch runs the row's callback, which calls that setter. Nothing here listens to
 * the store, so a value changed elsewhere shows only once the section is built anew.
 */
#include "features/settings/presentation/widgets/reading_text_features_section.h"

#include "shared/state/app_colors.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/settings_switch_row.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

constexpr int kFeatureRowPadY = 8;
constexpr int kFeatureRowSubtitleGap = 2;

} // namespace

ReadingFeatureToggleRow::ReadingFeatureToggleRow(
    const QString &title, const QString &subtitle, bool value, std::function<void(bool)> onChanged, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_subtitle(subtitle)
{
    // The title doubles as the object name, so rewording a title also changes the name the row is
    // found by.
    setObjectName(title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, kFeatureRowPadY, 0, kFeatureRowPadY);
    row->setSpacing(12);
    auto *block = new QVBoxLayout;
    block->setContentsMargins(0, 0, 0, 0);
    block->setSpacing(kFeatureRowSubtitleGap);
    auto *titleLabel = new QLabel(title, this);
    titleLabel->setFont(fontPx(16, QFont::Normal));
    titleLabel->setWordWrap(true);
    setTextColor(titleLabel, AppColors::text());
    block->addWidget(titleLabel);
    // With an empty subtitle no second label is added, so the row has no 2 px gap below its title.
    if (!subtitle.isEmpty()) {
        auto *subtitleLabel = new QLabel(subtitle, this);
        subtitleLabel->setFont(fontPx(13));
        subtitleLabel->setWordWrap(true);
        setTextColor(subtitleLabel, AppColors::textMuted());
        block->addWidget(subtitleLabel);
    }
    // Stretch 1 gives the labels the spare width and keeps the switch at the end.
    row->addLayout(block, 1);
    m_switch = new SettingsSwitch(value, std::move(onChanged), this);
    m_switch->setAccessibleName(title);
    row->addWidget(m_switch, 0, Qt::AlignVCenter);
}

void ReadingFeatureToggleRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(toQColor(AppColors::border()), 0.5));
    // The 0.5 px pen is centred on its line: in a row 40 px high it runs at 39.75 and covers 39.5
    // to 40, so none of it is cut off.
    painter.drawLine(QPointF(0, height() - 0.25), QPointF(width(), height() - 0.25));
}

ReadingTextFeaturesSection::ReadingTextFeaturesSection(ReadingPreferencesStore &store, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The row callbacks hold this guarded pointer, which turns null when the store is destroyed; a
    // flip after that does nothing.
    QPointer<ReadingPreferencesStore> guard(&store);
    using Setter = void (ReadingPreferencesStore::*)(bool);
    const struct
    {
        const char *title;
        const char *subtitle;
        bool value;
        Setter change;
    } features[] = {
        {"Verse by Verse", "", store.verseByVerse(), &ReadingPreferencesStore::setVerseByVerse},
        {"Poetry Lines", "Break poetry where the edition does. Off, it reads as prose.", store.poetryLines(),
            &ReadingPreferencesStore::setPoetryLines},
        {"Red Letters (for words of Christ)", "", store.redLetters(), &ReadingPreferencesStore::setRedLetters},
        {"Verse Numbers", "", store.verseNumbers(), &ReadingPreferencesStore::setVerseNumbers},
        {"Drop Chapter Number", "", store.chapterDropCap(), &ReadingPreferencesStore::setChapterDropCap},
    };
    for (const auto &feature : features) {
        // Copied out because the table is local to the constructor, while the callback lives as
        // long as the row.
        const Setter change = feature.change;
        auto *row = new ReadingFeatureToggleRow(
            QString::fromUtf8(feature.title), QString::fromUtf8(feature.subtitle), feature.value,
            [guard, change](bool on) {
                if (guard) {
                    (guard.data()->*change)(on);
                }
            },
            this);
        column->addWidget(row);
        m_rows.append(row);
    }
}
