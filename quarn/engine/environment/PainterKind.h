#pragma once

class QPainter;

// The painter draws on a printer: no selection colours, no off-screen copy.
bool IsPrintingPainter(const QPainter& painter);
