/*
 * Builds one fixed Json object with four groups, features, bible, insights and themes, as input
 * for benchmarks. Local arrays are filled by arithmetic on the loop index, with no clock or random
 * source, so runs can be compared. benchAdminUsageDaily supplies the day series of the first three
 * groups, and themes has none. The counts and totals in the returned object are literals, so a
 * changed loop bound needs its count changed by hand.
 */
#pragma once

// The usage telemetry's records as a busy month reports them: 500 screen and event
// entries (the three quizzes' among them), 40 drawer panels and 60 reader actions, 40
// Insights sections with their scopes and books, and every one of the 35 colour themes in
// use, switched to and switched in. Keys beyond the label tables take the generic label.

#include "constants/bible_theme_palettes.h"
#include "utils/json.h"

#include <QDate>
#include <QString>

// Days run forward without gaps from 1 January 2026 and each figure grows by one a day: 30 days
// end on 30 January with 69 people and 119 opens. Zero days give an empty array.
inline Json benchAdminUsageDaily(int days)
{
    Json daily = Json::array();
    for (int d = 0; d < days; ++d) {
        daily.push_back({{"day", ss(QDate(2026, 1, 1).addDays(d).toString(Qt::ISODate))}, {"people", 40 + d}, {"opens", 90 + d},
            {"sheet_people", 10 + d}});
    }
    return daily;
}

inline Json benchAdminUsageRecords()
{
    Json screens = Json::array();
    for (const char *quiz : {"confession_quiz", "lexicon_quiz", "topic_quiz"}) {
        screens.push_back({{"screen", quiz}, {"people", 60}, {"opens", 140}, {"avg_seconds", 200}});
        screens.push_back({{"screen", std::string(quiz) + "_tap"}, {"people", 70}, {"opens", 180}});
        screens.push_back({{"screen", std::string(quiz) + "_done"}, {"people", 30}, {"opens", 55}});
    }
    screens.push_back({{"screen", "welcome"}, {"people", 90}, {"opens", 95}});
    // Starts at the rows already there, three per quiz and the welcome screen, so i runs from 10
    // and the total stays 500 if a named row is added above. The figures stay positive to the end:
    // i = 499 gives 401 people and 503 opens.
    for (int i = static_cast<int>(screens.size()); i < 500; ++i) {
        const std::string key = "screen_number_" + std::to_string(i);
        screens.push_back(
            {{"screen", i % 5 == 0 ? key + "_tap" : key}, {"people", 900 - i}, {"opens", 2000 - i * 3}, {"avg_seconds", i % 300}});
    }
    Json panels = Json::array();
    for (int i = 0; i < 40; ++i) {
        // The first 17 rows share one key and differ only in their figures; the other 23 have keys
        // of their own.
        panels.push_back({{"panel", i < 17 ? "commentaries" : "panel_" + std::to_string(i)}, {"people", 300 - i}, {"opens", 800 - i * 7},
            {"seconds", 9000 - i * 100}, {"avg_seconds", 30 + i * 4}});
    }
    Json actions = Json::array();
    for (int i = 0; i < 60; ++i) {
        actions.push_back(
            {{"action", i < 34 ? "bookmark_add" : "reader_action_" + std::to_string(i)}, {"taps", 5000 - i * 50}, {"people", 200 - i}});
    }
    Json sheets = Json::array();
    for (const char *source : {"word", "word_actions", "verse", "range"}) {
        sheets.push_back({{"source", source}, {"opens", 700}, {"people", 260}});
    }
    Json sections = Json::array();
    for (int i = 0; i < 40; ++i) {
        sections.push_back({{"section", i < 10 ? "frequency" : "section_" + std::to_string(i)}, {"people", 400 - i}, {"views", 900 - i},
            {"touched_people", i % 7}, {"touches", 30}, {"seconds", 4000}, {"avg_seconds", 20 + i * 3}});
    }
    Json scopes = Json::array({{{"scope", "book"}, {"opens", 400}}, {{"scope", "chapter"}, {"opens", 120}}});
    Json books = Json::array();
    for (int i = 0; i < 66; ++i) {
        // The key holds a digit from 1 to 3 as well as the index, so i = 65 gives b_3_book_65 with
        // 25 opens.
        books.push_back({{"book", "b_" + std::to_string(i % 3 + 1) + "_book_" + std::to_string(i)}, {"opens", 90 - i}, {"people", 20}});
    }
    Json inUse = Json::array();
    Json picks = Json::array();
    for (int i = 0; i < 35; ++i) {
        // The palette table must hold at least 35 entries, as the index is not checked here.
        // Dashes in the id become underscores in the reported key.
        const std::string key = ss(QString(BibleThemePalette::all()[i].id).replace(QLatin1Char('-'), QLatin1Char('_')));
        inUse.push_back({{"theme", key}, {"devices", 400 - i * 9}, {"chosen", 200 - i * 5}});
        picks.push_back({{"theme", key}, {"taps", 300 - i * 7}, {"devices", 120 - i * 3}});
    }
    Json sources = Json::array({{{"source", "onboarding"}, {"taps", 400}, {"devices", 300}},
        {{"source", "settings"}, {"taps", 900}, {"devices", 200}}, {{"source", "reader"}, {"taps", 50}, {"devices", 30}}});
    return Json{
        {"features",
            {{"people", 900}, {"devices", 1100}, {"screenCount", 500}, {"days", 30}, {"screens", screens},
                {"daily", benchAdminUsageDaily(30)}}},
        {"bible",
            {{"people", 800}, {"opens", 9000}, {"devices", 1000}, {"sheetPeople", 300}, {"sheetOpens", 2800}, {"panelCount", 40},
                {"days", 30}, {"sheets", sheets}, {"panels", panels}, {"actions", actions}, {"daily", benchAdminUsageDaily(30)}}},
        {"insights",
            {{"people", 400}, {"opens", 520}, {"devices", 450}, {"sectionCount", 40}, {"days", 30}, {"sections", sections},
                {"scopes", scopes}, {"books", books}, {"daily", benchAdminUsageDaily(30)}}},
        {"themes",
            {{"devices", 1200}, {"chosen", 700}, {"pickers", 300}, {"taps", 900}, {"days", 30}, {"inUse", inUse}, {"picks", picks},
                {"sources", sources}}},
    };
}
