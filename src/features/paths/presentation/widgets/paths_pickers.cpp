/*
 * Builds the sheets in which a reader picks a catechism or a document, and where progress can be
 * reset from a row. A show function creates a sheet body and puts a list into it; a tap on a row
 * closes the sheet with that row's id as the result. The lists share a base that rebuilds the
 * whole column from its sources, while the subclasses fill in rows and run the resets. Changes in
 * the stores lead back to a rebuild, so rows hold no live state, and resets ask for confirmation
 * first.
 */
#include "features/paths/presentation/widgets/paths_pickers.h"

#include "features/paths/application/path_progress_store.h"
#include "features/paths/application/paths_picker_rows.h"
#include "features/paths/application/paths_settings_texts.h"
#include "features/review/application/review_store.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/alert_dialog.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/option_sheet.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/round_icon_button.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/study_language_scope.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"
#include "utils/log.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Measuring, painting and placing the reset button all use these sizes, so a change here moves
// them together. kPickerEndGap separates the text from what stands at the row's right end.
constexpr double kPickerPadX = 20.0;
constexpr double kPickerPadY = 12.0;
constexpr double kPickerLineGap = 2.0;
constexpr double kPickerCheck = 22.0;
constexpr double kPickerResetIcon = 20.0;
constexpr double kPickerEndGap = 8.0;
constexpr int kPickerMinRow = 52;

QFont pickerLabelFont()
{
    return fontPx(15, QFont::DemiBold);
}

QFont pickerLineFont()
{
    return fontPx(13);
}

// The height of `text` wrapped to `width`.
double pickerWrappedHeight(const QString &text, const QFont &font, double width)
{
    // The box is practically unlimited in height so that the wrapped text alone decides the
    // result. The width is held at 1 or more because a very narrow row can leave nothing, or less
    // than nothing, for the text.
    const QFontMetricsF metrics(font);
    return metrics.boundingRect(QRectF(0, 0, std::max(1.0, width), 1e6), Qt::TextWordWrap, text).height();
}

// An option sheet's group heading as a widget of the picker's column.
class PickerHeading : public QWidget
{
public:
    PickerHeading(const QString &label, bool first, QWidget *parent)
        : QWidget(parent)
        , m_header(label, first)
    {
        setObjectName(QStringLiteral("PathsPickerHeading"));
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    // layout() both wraps the heading and returns its height, and it is not const, hence the cast.
    // Asking for a height therefore changes the header's layout state.
    int heightForWidth(int width) const override { return int(std::ceil(const_cast<OptionSheetGroupHeader &>(m_header).layout(width))); }
    QSize sizeHint() const override { return QSize(320, heightForWidth(320)); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Laid out again at the real width, since a height query for some other width may have
        // been the last to run.
        m_header.layout(width());
        m_header.paint(painter, QRectF(rect()));
    }

private:
    OptionSheetGroupHeader m_header;
};

// Stands in when the caller's deps bring no source of options.
QList<CatechismSource> pickerAppOptions()
{
    return catechismSourceOptions();
}

} // namespace

// ---- PathsPickerRow ----

PathsPickerRow::PathsPickerRow(const QString &label, bool selected, std::optional<QString> subtitle, std::function<void()> onTap,
    std::function<void()> onReset, QWidget *parent)
    : HeightForWidthOf<PressableBase>(HeightForWidthSizes::preferred(360), parent)
    , m_label(label)
    , m_selected(selected)
    , m_subtitle(std::move(subtitle))
{
    setObjectName(QStringLiteral("PathsPickerRow"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAttribute(Qt::WA_Hover);
    QString accessible = label;
    // Reads the member, because the parameter of the same meaning has already been moved from.
    if (m_subtitle) {
        accessible += QStringLiteral(", ") + *m_subtitle;
    }
    markAsSemanticButton(this, accessible);
    // An empty onReset means no button at all, and m_reset stays null; textWidth() and
    // resizeEvent() rely on that to leave its room to the text.
    if (onReset) {
        const StudyLanguage language = StudyLanguageScope::of(parent ? parent : this);
        m_reset = new RoundIconButton(QStringLiteral("restart_alt"), pathsResetTooltip(label, language), kPickerResetIcon,
            AppColors::textMuted(), std::move(onReset), this);
        m_reset->setObjectName(QStringLiteral("PathsPickerReset"));
    }
    setOnTap(std::move(onTap));
}

// The width left for label and subtitle after both side paddings and whatever stands at the right
// end. A row 360 wide has 360 - 40 = 320 with nothing there, and 320 - 22 - 8 = 290 when it
// carries the check mark.
double PathsPickerRow::textWidth(int width) const
{
    double end = 0;
    if (m_reset) {
        end += m_reset->width() + kPickerEndGap;
    }
    if (m_selected) {
        end += kPickerCheck + kPickerEndGap;
    }
    return std::max(1.0, width - 2 * kPickerPadX - end);
}

// Must use the same fonts and text width as paintEvent(), or the wrapped lines would not fit the
// height given. A label 20 high with a subtitle 17 high gives 20 + 2 + 17 + 24 = 63; a lone label
// of 18 gives 42, which is raised to the minimum of 52.
int PathsPickerRow::heightForWidth(int width) const
{
    const double text = textWidth(width);
    double height = pickerWrappedHeight(m_label, pickerLabelFont(), text);
    if (m_subtitle) {
        height += kPickerLineGap + pickerWrappedHeight(*m_subtitle, pickerLineFont(), text);
    }
    return std::max(kPickerMinRow, int(std::ceil(height + 2 * kPickerPadY)));
}

QSize PathsPickerRow::minimumSizeHint() const
{
    // The height follows the width given; a narrow hint's wrapped label is no floor.
    return QSize(120, kPickerMinRow);
}

void PathsPickerRow::hoverChanged(bool hovered)
{
    m_hovered = hovered;
    update();
}

void PathsPickerRow::resizeEvent(QResizeEvent *event)
{
    PressableBase::resizeEvent(event);
    if (m_reset) {
        // The button may reach 10 px into the right padding: in an unselected row 360 wide its
        // right edge is at 350. A selected row moves it left by the check mark and its gap.
        const double right = width() - kPickerPadX + 10 - (m_selected ? kPickerCheck + kPickerEndGap : 0);
        m_reset->move(int(std::round(right - m_reset->width())), (height() - m_reset->height()) / 2);
    }
}

void PathsPickerRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (m_hovered) {
        painter.fillRect(rect(), toQColor(AppColors::text().withOpacity(0.04)));
    }
    const double text = textWidth(width());
    const double labelHeight = pickerWrappedHeight(m_label, pickerLabelFont(), text);
    // Includes the gap above the subtitle, so that label and subtitle are centred as one block. In
    // a row 63 high with a label of 20 and a subtitle of 17, y starts at (63 - 20 - 19) / 2 = 12.
    const double lineHeight = m_subtitle ? kPickerLineGap + pickerWrappedHeight(*m_subtitle, pickerLineFont(), text) : 0.0;
    double y = (height() - labelHeight - lineHeight) / 2;
    // Titles of installed documents come from a downloaded catalogue: drawn as plain text.
    painter.setFont(pickerLabelFont());
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(QRectF(kPickerPadX, y, text, labelHeight), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_label);
    if (m_subtitle) {
        y += labelHeight + kPickerLineGap;
        painter.setFont(pickerLineFont());
        painter.setPen(toQColor(AppColors::textMuted()));
        painter.drawText(QRectF(kPickerPadX, y, text, lineHeight), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, *m_subtitle);
    }
    if (m_selected) {
        const QRectF check(width() - kPickerPadX - kPickerCheck, (height() - kPickerCheck) / 2, kPickerCheck, kPickerCheck);
        MaterialIcons::paint(painter, check, QStringLiteral("check"), toQColor(AppColors::primary()), kPickerCheck);
    }
}

// ---- PathsPickerList ----

PathsPickerList::PathsPickerList(const QString &selectedId, std::function<void(QString)> onPick, PathsPickerListDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_selectedId(selectedId)
    , m_onPick(std::move(onPick))
    , m_deps(std::move(deps))
{
    // The column is not built here: fill() belongs to the subclasses, and a virtual call from this
    // constructor would not reach them. Until the first rebuild() m_content is null.
    if (!m_deps.options) {
        m_deps.options = pickerAppOptions;
    }
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = plainScrollArea(this);
    outer->addWidget(m_scroll);
}

bool PathsPickerList::event(QEvent *event)
{
    // The base class handles the event first. A new parent can bring another study language, and
    // the rows took their texts from the old scope, so a column that already exists is built
    // again; the sheets below create their list without a parent and attach it afterwards.
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ParentChange && m_content) {
        rebuild();
    }
    return handled;
}

QList<CatechismSource> PathsPickerList::options() const
{
    // Asked anew for each fill, so a rebuild shows the options as they are at that moment.
    return m_deps.options();
}

// Replaces the whole column rather than updating rows. The scroll position is read before the old
// column goes and set again once the new one is in place, so a reset far down the list does not
// throw the reader back to the top.
void PathsPickerList::rebuild()
{
    ++m_rebuilds;
    // A reset tapped on a row notifies while the row is still on the stack: the old
    // column goes once the event loop is back.
    const int scrolled = m_scroll->verticalScrollBar()->value();
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
        m_scroll->takeWidget();
    }
    // These lists point into the old column and must be emptied before fill() appends the new
    // widgets.
    m_rows.clear();
    m_headings.clear();
    m_headingInfo.clear();
    m_content = new QWidget(m_scroll->viewport());
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    fill(column);
    column->addStretch(1);
    setPlainScrollContent(m_scroll, m_content);
    m_scroll->verticalScrollBar()->setValue(scrolled);
    // The new column may be taller or shorter, so the surrounding layout has to ask for sizes
    // again.
    updateGeometry();
}

void PathsPickerList::addRow(QVBoxLayout *column, PathsPickerRow *row)
{
    // Rows are created with the list as parent, which gives their constructor a scope to read the
    // language from. Moving them under m_content makes them go away together with the column.
    row->setParent(m_content);
    column->addWidget(row);
    m_rows.append(row);
}

void PathsPickerList::addHeading(QVBoxLayout *column, const PathsPickerHeading &info)
{
    m_headingInfo.append(info);
    auto *heading = new PickerHeading(info.label, info.first, m_content);
    heading->setContentsMargins(int(kPickerPadX), 0, int(kPickerPadX), 0);
    column->addWidget(heading);
    m_headings.append(heading);
}

// The height the whole column wants, not what is visible of it; the sheet sizes itself by this. It
// is 0 before the first rebuild.
int PathsPickerList::contentHeight(int width) const
{
    if (!m_content) {
        return 0;
    }
    // The column as laid out, less the room an always-shown scroll bar takes.
    const int bar = m_scroll->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ? m_scroll->verticalScrollBar()->sizeHint().width() : 0;
    // With an always-shown bar 12 wide, a width of 480 leaves 468 to wrap in. Leaving the bar out
    // would make wrapped rows come out too short.
    const int height = m_content->heightForWidth(std::max(1, width - bar));
    // QWidget answers -1 when its layout has no height for width, as with a column without rows;
    // the size hint serves then.
    return height >= 0 ? height : m_content->sizeHint().height();
}

Task<bool> PathsPickerList::confirm(QString title, QString body)
{
    // confirmPathsReset() takes the body before the title, the reverse of the order here. Both are
    // QStrings, so the compiler would not notice a mix-up.
    auto asking = confirmPathsReset(this, std::move(body), std::move(title));
    co_return co_await asking;
}

// ---- PathsCatechismList ----

PathsCatechismList::PathsCatechismList(
    const QString &selectedId, std::function<void(QString)> onPick, PathsPickerListDeps deps, QWidget *parent)
    : PathsPickerList(selectedId, std::move(onPick), std::move(deps), parent)
{
    setObjectName(QStringLiteral("PathsCatechismList"));
    if (!m_deps.progress) {
        m_deps.progress = &AppStores::instance().pathProgressStoreProvider();
    }
    if (!m_deps.sets) {
        m_deps.sets = &AppStores::instance().pathsSetProgressProvider();
    }
    // Whether a set is walked is read from the store inside fill(), so a plain rebuild is enough
    // here. The set summary is different: it has to be read into m_summary first, by a task of its
    // own.
    connect(m_deps.progress, &PathProgressStore::changed, this, &PathsCatechismList::rebuild);
    connect(m_deps.sets, &PathsSetProgressProvider::changed, this,
        [this] { fireAndForget(readSummary(m_deps.sets->value(), m_summary), QStringLiteral("PathsCatechismList")); });
    fireAndForget(readSummary(m_deps.sets->value(), m_summary), QStringLiteral("PathsCatechismList"));
}

void PathsCatechismList::fill(QVBoxLayout *column)
{
    const StudyLanguage language = StudyLanguageScope::of(this);
    for (const CatechismSource &option : pathsCatechismOptions(options())) {
        const QString label = pathsPickerRowLabel(option, language);
        const bool walked = pathsSetWalked(m_deps.progress->entries(), option.id);
        std::optional<PathSetProgress> record;
        // The summary may not have arrived yet, or may lack this set; the row is then built
        // without a record.
        if (m_summary && m_summary->contains(option.id)) {
            record = m_summary->value(option.id);
        }
        // The callbacks outlive this loop, so they capture copies of the id and label and not the
        // option.
        const QString id = option.id;
        std::function<void()> onReset;
        if (walked) {
            onReset = [this, id, label] { fireAndForget(_reset(id, label), QStringLiteral("PathsCatechismList")); };
        }
        addRow(column,
            new PathsPickerRow(
                label, id == m_selectedId, pathsCatechismRowLine(record, walked, language), [this, id] { m_onPick(id); },
                std::move(onReset), this));
    }
}

// Takes its arguments by value because it goes on after the row that started it may have been
// replaced by a rebuild.
Task<> PathsCatechismList::_reset(QString setId, QString label)
{
    const QPointer<PathsCatechismList> self(this);
    const PathsResetQuestion question = pathsCatechismResetQuestion(label, StudyLanguageScope::of(this));
    // Fetched before the wait. Once the question is answered, `self` tells whether the list still
    // exists; if it was closed meanwhile, nothing is reset even when the answer was yes.
    PathProgressStore *progress = m_deps.progress;
    auto asking = confirm(question.title, question.body);
    const bool confirmed = co_await asking;
    if (!confirmed || !self) {
        co_return;
    }
    co_await progress->resetSet(setId);
}

// ---- PathsDocumentList ----

PathsDocumentList::PathsDocumentList(
    const QString &selectedId, std::function<void(QString)> onPick, PathsPickerListDeps deps, QWidget *parent)
    : PathsPickerList(selectedId, std::move(onPick), std::move(deps), parent)
{
    setObjectName(QStringLiteral("PathsDocumentList"));
    // The bar is always shown here, which is why contentHeight() takes its width off before
    // measuring.
    scrollArea()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (!m_deps.review) {
        m_deps.review = &AppStores::instance().review();
    }
    if (!m_deps.documents) {
        m_deps.documents = &AppStores::instance().pathsDocumentProgressProvider();
    }
    connect(m_deps.documents, &PathsDocumentProgressProvider::changed, this,
        [this] { fireAndForget(readSummary(m_deps.documents->value(), m_summary), QStringLiteral("PathsDocumentList")); });
    fireAndForget(readSummary(m_deps.documents->value(), m_summary), QStringLiteral("PathsDocumentList"));
}

void PathsDocumentList::fill(QVBoxLayout *column)
{
    const StudyLanguage language = StudyLanguageScope::of(this);
    const QList<CatechismSource> documents = pathsDocumentOptions(options());
    const QList<PathsPickerHeading> headings = pathsDocumentHeadings(documents, language);
    // Walks headings and documents side by side with one cursor, so the headings must be sorted by
    // row with at most one for a row. With headings at rows 0 and 3 of five documents, the column
    // reads heading, three rows, heading, two rows.
    int next = 0;
    for (int i = 0; i < documents.size(); ++i) {
        if (next < headings.size() && headings[next].row == i) {
            addHeading(column, headings[next]);
            ++next;
        }
        const CatechismSource &option = documents[i];
        const QString label = pathsPickerRowLabel(option, language);
        std::optional<PathDocumentProgress> record;
        if (m_summary && m_summary->contains(option.id)) {
            record = m_summary->value(option.id);
        }
        const QString id = option.id;
        std::function<void()> onReset;
        // The record is dereferenced right after, so this check has to be false for an empty one.
        if (pathsDocumentResettable(record)) {
            // A copy of the card ids as they stood when the row was built; a later summary can
            // replace m_summary while the question is still open.
            const QStringList cardIds = record->cardIds;
            onReset = [this, cardIds, label] { fireAndForget(_reset(cardIds, label), QStringLiteral("PathsDocumentList")); };
        }
        addRow(column,
            new PathsPickerRow(
                label, id == m_selectedId, pathsDocumentRowLine(record, language), [this, id] { m_onPick(id); }, std::move(onReset), this));
    }
}

Task<> PathsDocumentList::_reset(QStringList cardIds, QString label)
{
    const QPointer<PathsDocumentList> self(this);
    const PathsResetQuestion question = pathsDocumentResetQuestion(label, StudyLanguageScope::of(this));
    // Same order as in the catechism list: the store is fetched before the wait, and the list must
    // still exist afterwards for the reset to go ahead.
    ReviewStore *review = m_deps.review;
    auto asking = confirm(question.title, question.body);
    const bool confirmed = co_await asking;
    if (!confirmed || !self) {
        co_return;
    }
    co_await review->resetCards(cardIds);
}

// ---- The sheets ----

namespace {

// The picker sheet's body: the bold title over the list, as tall as both want (the sheet
// caps it at 85 % of the window, and the list scrolls in what is left).
class PathsPickerSheetContent : public QWidget
{
public:
    PathsPickerSheetContent(const QString &title, QWidget *context)
    {
        setObjectName(QStringLiteral("PathsPickerSheet"));
        // The body has no parent yet, so the study language is carried over from the context. This
        // has to come before the list is attached, which looks its language up through this
        // widget.
        StudyLanguageScope::carry(context, this);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 4, 0, 12);
        column->setSpacing(8);
        m_title = plainTextLabel(title, fontPx(18, QFont::Bold), AppColors::text(), this, true);
        m_title->setObjectName(QStringLiteral("PathsPickerTitle"));
        m_title->setContentsMargins(int(kPickerPadX), 0, int(kPickerPadX), 0);
        column->addWidget(m_title);
    }

    void setList(QWidget *list)
    {
        m_list = list;
        list->setParent(this);
        // The cast holds because the constructor installed a QVBoxLayout. The stretch gives the
        // list all height the title does not need.
        static_cast<QVBoxLayout *>(layout())->addWidget(list, 1);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // The top margin, spacing and bottom margin set in the constructor; change them together.
        // A title 24 high over a list of 300 gives 24 + 24 + 300 = 348.
        int height = 4 + 8 + 12 + m_title->heightForWidth(width);
        // A picker list is asked for its full column, as its scroll area's hint does not stand for
        // the whole content. Another kind of widget counts with its size hint.
        if (const auto *picker = qobject_cast<const PathsPickerList *>(m_list)) {
            height += picker->contentHeight(width);
        } else if (m_list) {
            height += m_list->sizeHint().height();
        }
        return height;
    }
    QSize sizeHint() const override { return QSize(480, heightForWidth(480)); }

private:
    QLabel *m_title = nullptr;
    QWidget *m_list = nullptr;
};

} // namespace

Task<std::optional<QString>> showPathsPickerSheet(
    QWidget *context, std::function<QWidget *(std::function<void(QString)>)> build, QString title)
{
    auto *content = new PathsPickerSheetContent(title, context);
    // The tap callback is stored in the list, inside the very sheet it closes, so it holds a
    // guarded pointer and does nothing once the sheet is gone.
    const QPointer<QWidget> sheet(content);
    content->setList(build([sheet](QString id) {
        if (sheet) {
            // The variant must hold a QString, the type the sheet is shown with below.
            closePopup(sheet, QVariant::fromValue(id));
        }
    }));
    auto showing = SheetHost::show<QString>(context, content, SheetHost::defaultOptions());
    co_return co_await showing;
}

Task<std::optional<QString>> showPathsCatechismPicker(QWidget *context, QString currentSetId, PathsPickerListDeps deps)
{
    const QString title = PathsSettingsTexts::of(StudyLanguageScope::of(context)).catechism;
    std::function<QWidget *(std::function<void(QString)>)> build = [currentSetId, deps](std::function<void(QString)> onPick) -> QWidget * {
        // Created without a parent; setList() attaches it to the sheet body, which then owns it.
        return new PathsCatechismList(currentSetId, std::move(onPick), deps);
    };
    auto showing = showPathsPickerSheet(context, std::move(build), title);
    co_return co_await showing;
}

Task<std::optional<QString>> showPathsDocumentPicker(QWidget *context, QString currentDocumentId, PathsPickerListDeps deps)
{
    const QString title = PathsSettingsTexts::of(StudyLanguageScope::of(context)).confession;
    std::function<QWidget *(std::function<void(QString)>)> build
        = [currentDocumentId, deps](std::function<void(QString)> onPick) -> QWidget * {
        return new PathsDocumentList(currentDocumentId, std::move(onPick), deps);
    };
    auto showing = showPathsPickerSheet(context, std::move(build), title);
    co_return co_await showing;
}

Task<bool> confirmPathsReset(QWidget *context, QString body, QString title)
{
    const PathsSettingsTexts &texts = PathsSettingsTexts::of(StudyLanguageScope::of(context));
    AlertDialogSpec spec;
    spec.title = title;
    spec.message = body;
    spec.objectName = QStringLiteral("PathsResetDialog");
    // The numbers are the answers the dialog returns: 0 keeps the progress, 1 resets it.
    spec.actions = {{texts.keep, 0, AlertAction::Tone::plain}, {texts.reset, 1, AlertAction::Tone::filled}};
    auto asking = showAlertDialog(context, spec);
    const std::optional<int> answer = co_await asking;
    // A dialog closed without an answer counts as keeping, just like 0.
    co_return answer &&*answer == 1;
}
