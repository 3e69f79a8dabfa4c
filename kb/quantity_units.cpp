#include "kb/quantity_units.h"

namespace {

struct QuantityUnit {
  int language;
  const char* text;
};

constexpr QuantityUnit kUnits[] = {
    {7, "\xD8\xD2"},  // ШТ in code page 1251
    {31, "STK"},        {36, "db"},     {39, "PZ"},   {40, "BUC"}, {48, "SZT"},
    {49, "STK"},        {55, "P\xC7S"},  // PÇS in code page 1252
    {359, "\xC1\xF0."},                  // Бр. in code page 1251
    {370, "VNT"},       {385, "kom."},  {386, "KOS"}, {420, "KS"}, {421, "ks"},
};

}  // namespace

const char* GetQuantityUnitText(int language) {
  for (const QuantityUnit& unit : kUnits)
    if (unit.language == language) return unit.text;
  return "PCS";
}
