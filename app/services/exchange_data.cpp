/*
 * Empties the library's two stores, then its message, whose answer alone decides the result.
 */
#include "app/services/exchange_data.h"

#include "saltique/saltique.h"

int ClearExchangeData() {
  DataClrStr();
  NumClrStr();
  return DLLClearMessage() != 0 ? 1 : 0;
}
