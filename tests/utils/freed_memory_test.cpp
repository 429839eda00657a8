#include "utils/freed_memory.h"

#include <QObject>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>
#include <unistd.h>

// The relocation table of a position-independent program goes back to the system in
// whole pages, and what the loader relocated with it (virtual calls into the toolkit, an
// exception's way out) goes on working after it, as often as it is asked.
TEST(FreedMemoryTest, TheProgramsRelocationTableIsHandedBackAndWhatItRelocatedStillWorks)
{
    const long released = FreedMemory::releaseStartupRelocations();
    ASSERT_GT(released, 0) << "this program is linked position-independent, with a table";
    EXPECT_EQ(released % sysconf(_SC_PAGESIZE), 0);
    EXPECT_EQ(FreedMemory::releaseStartupRelocations(), released);

    QTimer timer;
    QObject *object = &timer;
    EXPECT_STREQ(object->metaObject()->className(), "QTimer");
    EXPECT_THROW(throw std::runtime_error("after the release"), std::runtime_error);
}
