// The printer that print setup, printing and print preview share for the whole program.
#pragma once

class QPrinter;

namespace view {

// Created on first use; print setup changes it, every print and preview uses it.
QPrinter& SharedPrinter();

}  // namespace view
