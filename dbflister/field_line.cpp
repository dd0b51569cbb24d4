/*
 * Builds one line of the field list, cutting the name to nine characters and padding short columns
 * without cutting long ones.
 */
#include "dbflister/field_line.h"

#include "common/text_helpers.h"

std::string formatFieldLine(std::string_view alias, std::string_view name, char type,
                            uint8_t length, uint8_t decimals) {
  const std::string s = std::string(alias) + "->" + std::string(name.substr(0, 9));
  return " " + padRight(s, 10) + " " + type + " " + padRight(std::to_string(length), 3) + " " +
         padRight(std::to_string(decimals), 3);
}
