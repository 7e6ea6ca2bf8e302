/*
 * A small scoped key set whose zero value is None.
 */
#pragma once
namespace platform {
enum class KeyCode { None, Back, Escape, Menu, Other };
}
