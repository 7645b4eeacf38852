#pragma once
// Registers every game class with the layout factory, in one explicit list (static
// self-registration is dropped by linkers on Android and Windows).
void register_classes();
