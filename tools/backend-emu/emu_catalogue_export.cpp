#include "emu_catalogue_export.h"

#include "emu_rest.h"
#include "emu_values.h"

#include "utils/errors.h"
#include "utils/json.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

// PostgreSQL's CSV form: every value quoted (an empty text stays empty text), NULL as the
// unquoted marker the load script names.
QByteArray csvField(const EmuColumn &column, const Json &value)
{
    if (value.is_null()) {
        return "\\N";
    }
    std::string text;
    if (column.type == EmuColumnType::Json) {
        text = value.dump();
    } else if (value.is_boolean()) {
        text = value.get<bool>() ? "true" : "false";
    } else {
        text = scalarText(value);
    }
    QByteArray quoted = QByteArray::fromStdString(text);
    quoted.replace('"', "\"\"");
    return '"' + quoted + '"';
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw StateError(QStringLiteral("cannot write %1").arg(path));
    }
}

} // namespace

std::map<std::string, size_t> EmuCatalogueExport::write(
    const QStringList &seedFiles, const QString &projectUrl, const QString &folder, const EmuSchema &schema)
{
    EmuDatabase database(schema);
    const QByteArray baseUrl = projectUrl.toUtf8();
    for (const QString &path : seedFiles) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            throw StateError(QStringLiteral("cannot read %1").arg(path));
        }
        QByteArray text = file.readAll();
        text.replace("{{EMU_BASE_URL}}", baseUrl);
        const Json seed = parseJsonObject(text);
        const auto tables = seed.find("tables");
        if (tables == seed.end() || !tables->is_object()) {
            continue;
        }
        for (const auto &[name, rows] : tables->items()) {
            const EmuTable *table = schema.table(name);
            if (table && table->policy == EmuPolicy::PublicRead) {
                database.seed(name, rows, 0);
            }
        }
    }
    if (!QDir().mkpath(folder)) {
        throw StateError(QStringLiteral("cannot make %1").arg(folder));
    }
    std::map<std::string, size_t> counts;
    QByteArray script = "-- The catalogue rows of the local backend, exported by vellumar-backend-emu --export-csv.\n"
                        "-- Load them as the project's owner, from this folder, into tables that are still empty:\n"
                        "--   psql \"$DATABASE_URL\" -v ON_ERROR_STOP=1 -f "
        + kLoadScriptName.toUtf8() + "\n-- Parents come before the tables whose foreign keys name them.\nbegin;\n";
    // The schema lists each table after those its foreign keys name.
    for (const EmuTable &table : schema.tables) {
        if (table.policy != EmuPolicy::PublicRead) {
            continue;
        }
        QByteArray names;
        for (const EmuColumn &column : table.columns) {
            names += (names.isEmpty() ? "" : ",") + QByteArray::fromStdString(column.name);
        }
        QByteArray csv = names + '\n';
        size_t count = 0;
        database.forEachRow(table.name, [&](const Json &row) {
            QByteArray line;
            for (const EmuColumn &column : table.columns) {
                line += (line.isEmpty() ? "" : ",") + csvField(column, row.at(column.name));
            }
            csv += line + '\n';
            ++count;
        });
        if (count == 0) {
            continue;
        }
        const QString fileName = QString::fromStdString(table.name) + QStringLiteral(".csv");
        writeFile(QDir(folder).filePath(fileName), csv);
        QByteArray columnList = names;
        columnList.replace(",", ", ");
        script += "\\copy public." + QByteArray::fromStdString(table.name) + " (" + columnList + ") from '" + fileName.toUtf8()
            + "' with (format csv, header true, null '\\N')\n";
        counts[table.name] = count;
    }
    script += "commit;\n";
    writeFile(QDir(folder).filePath(kLoadScriptName), script);
    return counts;
}
