/*
 * Gives the painted canon strip a tree for assistive technology: a grouping node for the strip
 * with a child node for each book's bar. The factory recognises the strip by its type and wraps
 * it; the wrapper registers bar nodes with QAccessible as they are asked for, keeps their ids and
 * deletes them with itself. A bar node holds just a guarded pointer and an index, so its name,
 * rectangle and state come from the strip's current counts, and a press goes back through
 * pickBook.
 */
#include "features/bible/presentation/widgets/bible_search/bible_search_canon_strip_accessible.h"

#include "features/bible/presentation/widgets/bible_search/bible_search_canon_strip.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

namespace {

// One bar of the strip, read afresh from the strip at every question.
class CanonBarInterface final : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    CanonBarInterface(BibleSearchCanonStrip *strip, int index)
        : m_strip(strip)
        , m_index(index)
    { }

    // A node can outlive its strip, and its index can pass the end once the counts shrink, so the
    // strip's lists are read only after this check.
    bool isValid() const override { return m_strip && m_index < m_strip->counts().size(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_strip && m_strip->window() ? m_strip->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return m_strip ? QAccessible::queryAccessibleInterface(m_strip.data()) : nullptr; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text type) const override
    {
        if (type != QAccessible::Name || !isValid()) {
            return QString();
        }
        const BibleSearchBookCount &book = m_strip->counts().at(m_index);
        return book.bookName + QStringLiteral(": ") + QString::number(book.count);
    }
    void setText(QAccessible::Text, const QString &) override { }
    QRect rect() const override
    {
        if (!isValid()) {
            return {};
        }
        const QRect local = m_strip->barRect(m_index).toAlignedRect();
        // barRect answers in the strip's coordinates while QAccessible expects screen ones; only
        // the corner needs mapping, the size stays.
        return QRect(m_strip->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return hasHits() ? QAccessible::Button : QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.selectable = hasHits();
        state.selected = isValid() && m_strip->selectedIndex() == m_index;
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // A bar without hits offers no action interface, in step with its StaticText role. The
        // cast matters because the action interface is a second base class, at another address
        // than the first.
        return type == QAccessible::ActionInterface && hasHits() ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override { return hasHits() ? QStringList{pressAction()} : QStringList(); }
    void doAction(const QString &name) override
    {
        if (name == pressAction() && hasHits()) {
            m_strip->pickBook(m_strip->counts().at(m_index).bookId);
        }
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    bool hasHits() const { return isValid() && m_strip->counts().at(m_index).count > 0; }

    QPointer<BibleSearchCanonStrip> m_strip;
    int m_index;
};

class CanonStripInterface final : public QAccessibleWidget
{
public:
    explicit CanonStripInterface(BibleSearchCanonStrip *strip)
        : QAccessibleWidget(strip, QAccessible::Grouping)
    { }

    ~CanonStripInterface() override
    {
        // Registered interfaces belong to QAccessible's cache and not to this object, so they have
        // to be deleted by id.
        for (QAccessible::Id id : std::as_const(m_bars)) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    // The gesture area adds no node of its own: only the bars.
    int childCount() const override { return int(strip()->counts().size()); }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        // Bars are made in order up to the index asked for, which keeps a bar's place in m_bars
        // equal to its m_index: asking for bar 5 first makes bars 0 to 5.
        while (m_bars.size() <= index) {
            m_bars.append(QAccessible::registerAccessibleInterface(new CanonBarInterface(strip(), int(m_bars.size()))));
        }
        return QAccessible::accessibleInterface(m_bars[index]);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (int i = 0; i < m_bars.size(); ++i) {
            if (QAccessible::accessibleInterface(m_bars[i]) == child) {
                // Nodes stay in m_bars when the counts shrink, so one past the present end answers
                // -1, as a stranger would.
                return i < childCount() ? i : -1;
            }
        }
        return -1;
    }

private:
    BibleSearchCanonStrip *strip() const { return static_cast<BibleSearchCanonStrip *>(widget()); }

    mutable QList<QAccessible::Id> m_bars;
};

QAccessibleInterface *canonStripFactory(const QString &, QObject *object)
{
    if (auto *strip = qobject_cast<BibleSearchCanonStrip *>(object)) {
        return new CanonStripInterface(strip);
    }
    return nullptr;
}

} // namespace

void installCanonStripAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(canonStripFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
