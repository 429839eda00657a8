#pragma once

#include "shared/widgets/press_bounce.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class AnimationController;
class BibleLocationStore;
class BibleTextSource;
class DrawerAnimationStore;

// A remembered reading place: the position and its label ("Genesis 3", "Genesis 3:15").
struct DrawerPlace
{
    QString bookId;
    int chapter = 0;
    std::optional<int> verse;
    QString label;

    bool operator==(const DrawerPlace &) const = default;
};

// The pill at the top of the drawer's books list naming the reader's place in the
// drawer's translation; a tap takes the reader back there. It reads the place when made,
// when given a new translation, and whenever the drawer starts to open, finishes opening
// or starts to close. Without a place (none remembered, an index not in memory, a book
// the index lacks) it takes no room.
class DrawerCurrentLocation : public PressBounce
{
    Q_OBJECT

public:
    struct Deps
    {
        BibleLocationStore *location = nullptr;
        BibleTextSource *text = nullptr;
        DrawerAnimationStore *animation = nullptr;
    };

    DrawerCurrentLocation(QString translationId, std::function<void(const DrawerPlace &)> onResume, Deps deps, QWidget *parent = nullptr);

    std::optional<DrawerPlace> place() const { return m_place; }
    void setTranslationId(const QString &translationId);
    // The place the stores give now.
    std::optional<DrawerPlace> readPlace() const;
    QSize sizeHint() const override;

private:
    void refresh();

    QString m_translationId;
    std::function<void(const DrawerPlace &)> m_onResume;
    Deps m_deps;
    QPointer<AnimationController> m_drawer;
    std::optional<DrawerPlace> m_place;
};
