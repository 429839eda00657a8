#pragma once

#include <QString>

#include <functional>

class BibleScreenWordStudy;
class QObject;
struct BibleScreenDeps;

// What the second text read beneath each verse asks of the reader around it: its services
// and word study (the quotation and small-capitals runs), the paragraph sidecars, the
// reading spot held across a text that lands, rebuilds, and the reader as the object its
// loads are tied to. The reader's state implements it.
class BibleScreenParallelHost
{
public:
    virtual void updateState(std::function<void()> change = {}) = 0;
    virtual void markNeedsBuild() = 0;
    virtual bool mounted() const = 0;
    virtual QObject &lifetime() = 0;
    virtual const BibleScreenDeps &deps() const = 0;
    virtual BibleScreenWordStudy &wordStudy() const = 0;
    // Loads a translation's paragraph sidecar once and builds again when it ends.
    virtual void ensureParagraphs(const QString &translationId) = 0;
    // A chapter of the second text landed: the reading spot held across a switch is put
    // back against the rows it changed.
    virtual void spotAfterSecondTextLanded() = 0;

protected:
    ~BibleScreenParallelHost() = default;
};
