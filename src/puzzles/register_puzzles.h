#pragma once
// The puzzle popups' classes for the layout factory, one line each.

void register_puzzle_classes();
