// The application's own command event types. EVT_UPDATE_INFO carries the
// version the update check found as its string (empty when none); the six
// after it are allocated with it.
#pragma once

#include <wx/event.h>

wxDECLARE_EVENT(EVT_UPDATE_INFO, wxCommandEvent);

// Helpers that nothing in the system calls.
wxDECLARE_EVENT(EVT_RESERVED_1, wxCommandEvent);
wxDECLARE_EVENT(EVT_RESERVED_2, wxCommandEvent);
wxDECLARE_EVENT(EVT_RESERVED_3, wxCommandEvent);
wxDECLARE_EVENT(EVT_RESERVED_4, wxCommandEvent);
wxDECLARE_EVENT(EVT_RESERVED_5, wxCommandEvent);
wxDECLARE_EVENT(EVT_RESERVED_6, wxCommandEvent);
