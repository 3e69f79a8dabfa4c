#pragma once
// The texts of the seeded classes and named slots that the circuit model looks up by name.
// Each literal is spelled once, here; the seeding name table must spell the same texts.

namespace kb_class {

inline constexpr const char* kFramedSymbol = "rechteck";        // framed symbols, kind 0
inline constexpr const char* kLineSegment = "Leitung";          // generated line segments, kind 1
inline constexpr const char* kConnection = "Connection";        // connection ports, kind 3
inline constexpr const char* kText = "TEXT";                    // text objects, kind 4
inline constexpr const char* kDxf = "DXF";                      // components drawn from DXF, kind 6
inline constexpr const char* kTriconnection = "Triconnection";  // T-junctions, kind 7
inline constexpr const char* kCadLine = "CAD_LINE";             // kind 8
inline constexpr const char* kCadPolyline = "CAD_POLYLINE";     // kind 9
inline constexpr const char* kCadRect = "CAD_RECT";             // kind 10
inline constexpr const char* kCadEllipse = "CAD_ELLIPSE";       // kind 12
inline constexpr const char* kPartList = "PART_LIST";           // kind 13
inline constexpr const char* kDdeOutput = "DDEOutput";          // DDE output objects
inline constexpr const char* kDdeInput = "DDEInput";            // DDE input objects
inline constexpr const char* kCylDxf = "CylDXF";                // DXF-drawn cylinders
inline constexpr const char* kCylAdvup = "CylADVUP";            // DXF-drawn cylinders

}  // namespace kb_class

namespace kb_slot {

inline constexpr const char* kIconNo = "IconNo";      // icon number of an icon symbol
inline constexpr const char* kPosition = "position";  // icon position (x and y facets)
inline constexpr const char* kResetValue = "R_H";     // port value reset when unwired
inline constexpr const char* kExType = "ex_type";     // connection type symbol of a port
inline constexpr const char* kDiagramLines =
    "dsd_prim_list";  // function-diagram lines (heap blocks)

}  // namespace kb_slot
