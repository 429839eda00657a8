#include "services/preferences/preference_store.h"
#include "services/preferences/sqlite_preference_store.h"

#include "refused_preference_key.h"
#include "test_support.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const std::vector<std::pair<QString, PreferenceValue>> &sampleValues()
{
    static const std::vector<std::pair<QString, PreferenceValue>> values = {
        {QStringLiteral("name_user_1"), PreferenceValue(QStringLiteral("Ruth \"the\" Moabite; DROP TABLE preferences; --"))},
        {QStringLiteral("list"), PreferenceValue(QStringList{QStringLiteral("a"), QString(), QStringLiteral("ü,\"c\"")})},
        {QStringLiteral("empty_list"), PreferenceValue(QStringList{})},
        {QStringLiteral("greek"), PreferenceValue(QStringLiteral("Ἐν ἀρχῇ ἦν ὁ λόγος 🕊"))},
        {QStringLiteral("empty_text"), PreferenceValue(QString(""))},
        {QStringLiteral("count"), PreferenceValue(qint64(1) << 40)},
        {QStringLiteral("flag"), PreferenceValue(false)},
        {QStringLiteral("ratio"), PreferenceValue(1.0)},
        {QStringLiteral("key with 'quotes' and ?"), PreferenceValue(qint64(-3))},
    };
    return values;
}

} // namespace

class PreferenceStoreContract : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        if (GetParam()) {
            m_store = std::make_unique<SqlitePreferenceStore>(m_dir.path() + QStringLiteral("/prefs.sqlite"));
        } else {
            m_store = std::make_unique<MemoryPreferenceStore>();
        }
    }

    QTemporaryDir m_dir;
    std::unique_ptr<PreferenceStore> m_store;
};

TEST_P(PreferenceStoreContract, KeepsEachKindApart)
{
    for (const auto &[key, value] : sampleValues()) {
        m_store->setValue(key, value);
    }
    for (const auto &[key, value] : sampleValues()) {
        ASSERT_TRUE(m_store->value(key).has_value()) << key.toStdString();
        EXPECT_EQ(*m_store->value(key), value) << key.toStdString();
        EXPECT_EQ(preferenceTypeOf(*m_store->value(key)), preferenceTypeOf(value));
    }
    // 1.0 written as a double does not read as an integer, and vice versa.
    EXPECT_FALSE(m_store->getInt(QStringLiteral("ratio")).has_value());
    EXPECT_FALSE(m_store->getDouble(QStringLiteral("count")).has_value());
    EXPECT_EQ(m_store->keys().size(), qsizetype(sampleValues().size()));
}

TEST_P(PreferenceStoreContract, SignalsOnlyRealChanges)
{
    QSignalSpy spy(m_store.get(), &PreferenceStore::changed);
    m_store->setString(QStringLiteral("a"), QStringLiteral("1"));
    m_store->setString(QStringLiteral("a"), QStringLiteral("1"));
    m_store->setInt(QStringLiteral("a"), 1);
    m_store->remove(QStringLiteral("a"));
    m_store->remove(QStringLiteral("a"));
    EXPECT_EQ(spy.count(), 3);
    EXPECT_FALSE(m_store->contains(QStringLiteral("a")));
}

// Text handed over as UTF-8 bytes is the string it spells: it reads back as that QString,
// and writing the same string either way again is no change.
TEST_P(PreferenceStoreContract, Utf8TextIsTheStringItSpells)
{
    const QString greek = QStringLiteral("[\"Ἐν ἀρχῇ ἦν ὁ λόγος 🕊\"]");
    QSignalSpy spy(m_store.get(), &PreferenceStore::changed);
    m_store->setValues({{QStringLiteral("marks"), PreferenceValue(Utf8Text{greek.toUtf8()})},
        {QStringLiteral("empty"), PreferenceValue(Utf8Text{QByteArray("")})}});
    EXPECT_EQ(m_store->getString(QStringLiteral("marks")), std::optional<QString>(greek));
    EXPECT_EQ(m_store->getString(QStringLiteral("empty")), std::optional<QString>(QString("")));
    EXPECT_EQ(spy.count(), 2);
    // A read for UTF-8 answers the same string, as bytes where the store keeps them so.
    const auto spelled = [this](const QString &key) -> std::optional<QString> {
        const std::optional<PreferenceValue> value = m_store->valueAsUtf8(key);
        if (!value) {
            return std::nullopt;
        }
        if (const Utf8Text *bytes = std::get_if<Utf8Text>(&*value)) {
            return QString::fromUtf8(bytes->bytes);
        }
        return std::get<QString>(*value);
    };
    EXPECT_EQ(spelled(QStringLiteral("marks")), std::optional<QString>(greek));
    EXPECT_EQ(spelled(QStringLiteral("empty")), std::optional<QString>(QString("")));
    EXPECT_EQ(spelled(QStringLiteral("absent")), std::nullopt);

    m_store->setString(QStringLiteral("marks"), greek);
    m_store->setValue(QStringLiteral("marks"), PreferenceValue(Utf8Text{greek.toUtf8()}));
    m_store->setValues({{QStringLiteral("empty"), PreferenceValue(QString(""))}});
    EXPECT_EQ(spy.count(), 2);

    m_store->setValue(QStringLiteral("marks"), PreferenceValue(Utf8Text{QByteArray("[]")}));
    EXPECT_EQ(m_store->getString(QStringLiteral("marks")), std::optional<QString>(QStringLiteral("[]")));
    EXPECT_EQ(spy.count(), 3);
    m_store->setInt(QStringLiteral("count"), 3);
    EXPECT_EQ(m_store->valueAsUtf8(QStringLiteral("count")), std::optional<PreferenceValue>(qint64(3)));
}

INSTANTIATE_TEST_SUITE_P(Stores, PreferenceStoreContract, ::testing::Values(false, true),
    [](const auto &info) { return info.param ? std::string("Sqlite") : std::string("Memory"); });

TEST(SqlitePreferenceStore, SurvivesReopenAndIsPrivateToTheUser)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/prefs.sqlite");
    {
        SqlitePreferenceStore store(path);
        for (const auto &[key, value] : sampleValues()) {
            store.setValue(key, value);
        }
    }
    struct stat info = {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600);

    SqlitePreferenceStore reopened(path);
    for (const auto &[key, value] : sampleValues()) {
        EXPECT_EQ(reopened.value(key), std::optional<PreferenceValue>(value)) << key.toStdString();
    }
}

// Text is stored as SQLite TEXT, which any reader of the file sees as written, and a row
// written as UTF-16 text by an older build reads back the same.
TEST(SqlitePreferenceStore, TextRowsAreTextForEveryReader)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/prefs.sqlite");
    SqlitePreferenceStore store(path);
    const QString greek = QStringLiteral("Ἐν ἀρχῇ ἦν ὁ λόγος 🕊");
    store.setString(QStringLiteral("greek"), greek);
    store.setStringList(QStringLiteral("words"), {greek, QStringLiteral("b")});
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain-reader"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery read(db);
        ASSERT_TRUE(read.exec(QStringLiteral("SELECT typeof(value), value FROM preferences WHERE key = 'greek'")) && read.next());
        EXPECT_EQ(read.value(0).toString(), "text");
        EXPECT_EQ(read.value(1).toString(), greek);
        QSqlQuery old(db);
        old.prepare(QStringLiteral("UPDATE preferences SET value = ? WHERE key = 'greek'"));
        old.addBindValue(QStringLiteral("λόγος"));
        ASSERT_TRUE(old.exec());
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("plain-reader"));
    EXPECT_EQ(store.getString(QStringLiteral("greek")), QStringLiteral("λόγος"));
    EXPECT_EQ(store.getStringList(QStringLiteral("words")), (QStringList{greek, QStringLiteral("b")}));
}

TEST(SqlitePreferenceStore, TwoInstancesOnOneFileSeeEachOther)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/prefs.sqlite");
    SqlitePreferenceStore first(path);
    SqlitePreferenceStore second(path);
    for (int i = 0; i < 50; ++i) {
        first.setInt(QStringLiteral("n%1").arg(i), i);
        second.setInt(QStringLiteral("m%1").arg(i), i);
    }
    EXPECT_EQ(first.keys().size(), 100);
    EXPECT_EQ(second.getInt(QStringLiteral("n49")), std::optional<qint64>(49));

    // Each read sees what the other wrote since the same key was last read.
    const QString shared = QStringLiteral("shared");
    for (qint64 i = 0; i < 3; ++i) {
        second.setInt(shared, i);
        EXPECT_EQ(first.getInt(shared), std::optional<qint64>(i));
        EXPECT_TRUE(first.contains(shared));
        second.remove(shared);
        EXPECT_FALSE(first.contains(shared));
        EXPECT_EQ(first.getInt(shared), std::nullopt);
    }
}

// The driver loaded on a worker while the boot opens its stores: every store opens and
// keeps what it is given, and the worker's own connection is gone once it is done.
TEST(SqlitePreferenceStore, StoresOpenWhileTheDriverIsWarmedAndTheWarmConnectionGoes)
{
    QTemporaryDir dir;
    for (int i = 0; i < 8; ++i) {
        SqlitePreferenceStore::warmDriver();
        SqlitePreferenceStore store(dir.path() + QStringLiteral("/prefs%1.sqlite").arg(i));
        store.setInt(QStringLiteral("n"), i);
        EXPECT_EQ(store.getInt(QStringLiteral("n")), std::optional<qint64>(i));
    }
    QThreadPool::globalInstance()->waitForDone();
    for (const QString &name : QSqlDatabase::connectionNames()) {
        EXPECT_FALSE(name.contains(QStringLiteral("warm"))) << name.toStdString();
    }
}

// A read leaves no read open behind it: another connection can fold the whole journal
// into the database at once.
TEST(SqlitePreferenceStore, AReadHoldsNoJournalOpen)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/prefs.sqlite");
    SqlitePreferenceStore store(path);
    store.setString(QStringLiteral("a"), QStringLiteral("first"));
    store.setString(QStringLiteral("b"), QStringLiteral("second"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("checkpointer"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        for (const QString &key : {QStringLiteral("a"), QStringLiteral("b")}) {
            ASSERT_TRUE(store.getString(key).has_value());
            ASSERT_TRUE(store.contains(key));
            QSqlQuery checkpoint(db);
            ASSERT_TRUE(checkpoint.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")) && checkpoint.next());
            EXPECT_EQ(checkpoint.value(0).toInt(), 0) << "a read still holds the journal after reading " << key.toStdString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("checkpointer"));
    EXPECT_EQ(store.getString(QStringLiteral("b")), QStringLiteral("second"));
}

// A large text value (the study data's lists) is written without reading the stored one
// back when this store knows it differs from what it last wrote or read; what it knows is
// only a hint, so another instance's write or a rolled-back batch never costs a write.
TEST(SqlitePreferenceStore, LargeTextIsWrittenWhateverTheStoreLastSawOfIt)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/prefs.sqlite");
    const QString key = QStringLiteral("bible_study_marks");
    const auto large = [](QChar fill) { return QString(40000, fill) + QStringLiteral("ὁ λόγος"); };
    SqlitePreferenceStore first(path);
    QSignalSpy spy(&first, &PreferenceStore::changed);
    first.setValue(key, PreferenceValue(Utf8Text{large(u'a').toUtf8()}));
    first.setValue(key, PreferenceValue(large(u'a')));
    EXPECT_EQ(spy.count(), 1) << "the same text again is no change";
    first.setValue(key, PreferenceValue(Utf8Text{large(u'b').toUtf8()}));
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(first.getString(key), large(u'b'));

    // Another instance writes behind this one's back; writing what this one last wrote
    // still lands.
    SqlitePreferenceStore second(path);
    second.setString(key, large(u'c'));
    first.setString(key, large(u'b'));
    EXPECT_EQ(second.getString(key), large(u'b'));
    second.setString(key, large(u'c'));
    first.setString(key, large(u'd'));
    EXPECT_EQ(second.getString(key), large(u'd'));

    // A batch that rolls back leaves nothing this store then believes is stored.
    TestSupport::refusePreferenceKey(path, QStringLiteral("refused"));
    EXPECT_THROW(
        first.setValues({{key, PreferenceValue(large(u'e'))}, {QStringLiteral("refused"), PreferenceValue(qint64(1))}}), StateError);
    EXPECT_EQ(second.getString(key), large(u'd'));
    first.setString(key, large(u'e'));
    EXPECT_EQ(second.getString(key), large(u'e'));

    // After a removal the text is stored again, and it survives a reopen.
    first.remove(key);
    first.setString(key, large(u'e'));
    EXPECT_EQ(SqlitePreferenceStore(path).getString(key), large(u'e'));
}

TEST(SqlitePreferenceStore, WritesSurviveAKilledWriter)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/prefs.sqlite");
    QProcess child;
    child.start(TestSupport::testHelperBinary(), {QStringLiteral("prefs-write"), path, QStringLiteral("20")});
    ASSERT_TRUE(child.waitForStarted(10000));
    QByteArray output;
    while (!output.contains("done") && child.waitForReadyRead(10000)) {
        output += child.readAllStandardOutput();
    }
    ASSERT_TRUE(output.contains("done")) << output.toStdString();
    child.kill();
    child.waitForFinished(10000);

    SqlitePreferenceStore store(path);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(store.getString(QStringLiteral("k%1").arg(i)), std::optional<QString>(QStringLiteral("value %1").arg(i)));
    }
}

// What a killed run leaves: the database as it was, its last writes in the journal beside
// it. That is nothing to set aside: the writes are read back.
TEST(SqlitePreferenceStore, AFileWhoseJournalHoldsItsLastWritesIsNotSetAside)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.sqlite"));
    const QString copy = dir.filePath(QStringLiteral("copy.sqlite"));
    {
        SqlitePreferenceStore store(path);
        store.setString(QStringLiteral("kept"), QStringLiteral("yes"));
        for (const QString &side : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
            ASSERT_TRUE(QFile::copy(path + side, copy + side));
        }
    }
    ASSERT_GT(QFileInfo(copy + QStringLiteral("-wal")).size(), 0) << "the journal holds the write";
    std::optional<SqlitePreferenceStore::SetAside> setAside;
    const auto reopened = SqlitePreferenceStore::openOrStartAfresh(copy, QDateTime::currentDateTime(), &setAside);
    EXPECT_FALSE(setAside);
    EXPECT_EQ(reopened->getString(QStringLiteral("kept")), std::optional<QString>(QStringLiteral("yes")));
}
