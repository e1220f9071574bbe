#pragma once
// Request flags raised on the link form and arrival flags raised on the main form.
// The link form and the main form inherit these, so the names read as their own fields.

struct BlockRequestFlags {
    // The fields are added with the request table of the link; see link/messages.
};

struct BlockArrivalFlags {
    // The fields are added with the request table of the link; see link/messages.
};
