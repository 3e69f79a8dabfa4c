#pragma once
// The help topics of the dialogs whose own code sets the topic (the code that opens a dialog
// sets it just before, and the dialog's Help button opens that page). One table, so that the
// help pages are checked against every topic a dialog can show. (The find-component and DXF
// import dialogs take theirs from kb/library_insertion.h and view/dxf_import.h.)

struct DialogHelpTopic {
  int topic;
  const char* dialog;
};

inline constexpr int kHelpTopicTiffExport = 4669;
inline constexpr int kHelpTopicRectangle = 6205;
inline constexpr int kHelpTopicEllipse = 7726;
inline constexpr int kHelpTopicPartsListExport = 11371;
inline constexpr int kHelpTopicPneumaticPort = 7228;
inline constexpr int kHelpTopicPartsListProperties = 11378;
inline constexpr int kHelpTopicLayers = 18278;
inline constexpr int kHelpTopicCatalogueOptions = 23351;
inline constexpr int kHelpTopicLine = 28454;
inline constexpr int kHelpTopicTextProperties = 28464;
inline constexpr int kHelpTopicComponentAttributes = 83;

inline constexpr DialogHelpTopic kDialogHelpTopics[] = {
    {kHelpTopicTiffExport, "TIFF export"},
    {kHelpTopicRectangle, "rectangle properties"},
    {kHelpTopicEllipse, "ellipse properties"},
    {kHelpTopicPartsListExport, "parts-list export"},
    {kHelpTopicPneumaticPort, "pneumatic port properties"},
    {kHelpTopicPartsListProperties, "parts-list properties"},
    {kHelpTopicLayers, "layers"},
    {kHelpTopicCatalogueOptions, "parts-catalogue options"},
    {kHelpTopicLine, "line properties"},
    {kHelpTopicTextProperties, "text properties"},
    {kHelpTopicComponentAttributes, "component attributes"},
};
