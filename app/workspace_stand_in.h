#pragma once
// Opens each named circuit in a sheet window of the frame, until the workspace reader does.
#include <string>
#include <vector>

class CMainFrame;
class SheetPainter;

// Returns how many windows were opened; an unreadable name is reported and skipped.
int OpenWorkspace(const std::vector<std::string>& files, CMainFrame* frame, SheetPainter& painter);
