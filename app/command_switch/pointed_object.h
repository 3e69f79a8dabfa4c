#pragma once
// The object a command about "this object" means: the first selected object of the sheet (its
// outermost group), else the first that holds the click point.
struct KbObject;

KbObject* PointedObject(int sheet, int x, int y);
