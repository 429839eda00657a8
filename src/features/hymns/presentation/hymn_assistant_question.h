#pragma once

class QWidget;
struct HymnTrack;

// Opens the study assistant with a question about the hymn: "Ask about this hymn…"
// over a context block of what the track knows of it (title, author and meter line,
// instrument).
void askAssistantAboutHymn(QWidget *context, const HymnTrack &track);
