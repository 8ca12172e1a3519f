/*
 * Holds the one definition of each declared command event type; the numbers are handed out at run
 * time, so they cannot serve as case labels.
 */
#include "domain/update_info_event.h"

// Allocated in this order during static initialisation.
wxDEFINE_EVENT(EVT_UPDATE_INFO, wxCommandEvent);
wxDEFINE_EVENT(EVT_RESERVED_1, wxCommandEvent);
wxDEFINE_EVENT(EVT_RESERVED_2, wxCommandEvent);
wxDEFINE_EVENT(EVT_RESERVED_3, wxCommandEvent);
wxDEFINE_EVENT(EVT_RESERVED_4, wxCommandEvent);
wxDEFINE_EVENT(EVT_RESERVED_5, wxCommandEvent);
wxDEFINE_EVENT(EVT_RESERVED_6, wxCommandEvent);
