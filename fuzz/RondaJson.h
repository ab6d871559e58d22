#pragma once

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/JsonMapper.h"

// What every reader of outside text must keep: a text that maps is written
// back in a form that maps again to the very same record (same bytes when
// written once more). A break here means a saved file would change, or stop
// loading, after one save.
template <class T>
bool IdaYVuelta(std::string_view texto, T& leido) {
  if (!Json::FromText(texto, leido)) return false;
  const std::string escrito = Json::ToText(leido);
  T otra;
  if (!Json::FromText(escrito, otra)) std::abort();
  if (Json::ToText(otra) != escrito) std::abort();
  return true;
}
