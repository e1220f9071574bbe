#pragma once
// Request flags raised on the link form and arrival flags raised on the main form.
// The link form and the main form inherit these, so the names read as their own fields.
// A request flag stays raised until the reply that serves it is taken; an arrival flag
// stays raised until the main cycle hands its block to the page decoder.

struct BlockRequestFlags {
    bool ReadProtSettingBlock0 = false;
    bool ReadProtSettingBlock1 = false;
    bool ReadProtSettingBlockA0 = false;
    bool ReadLogSettingBlock0 = false;
    bool ReadStartSettingBlock0 = false;
    bool ReadRTD_SettingBlock0 = false;
    bool ReadAnaSettingBlock0 = false;
    bool ReadIO_ModSettingBlock0 = false;
    bool ReadIntCommsSettingBlock0 = false;
    bool ReadIntCommsSettingBlock1 = false;
    bool ReadIntCommsSettingBlock2 = false;
    bool ReadExtCommsSettingBlock0 = false;
    bool ReadExtCommsSettingBlock1 = false;
    bool ReadExtCommsSettingBlock2 = false;
    bool ReadStatsSettingBlock0 = false;
    bool ReadDescSettingBlock0 = false;
    bool ReadDescSettingBlock1 = false;
    bool ReadDescSettingBlock2 = false;
    bool ReadSettingsFromRelay = false;      // a full settings read is running
    bool ReadGOT_CommsSettingBlock0 = false;
    bool ReadGOT_CommsSettingBlock1 = false;
    bool ReadCalibrationBlock0 = false;
    bool WriteProtSettingBlock0 = false;
    bool WriteProtSettingBlock1 = false;
    bool WriteProtSettingBlock2 = false;
    bool WriteProtSettingBlock3 = false;
    bool WriteProtSettingBlock4 = false;
    bool WriteProtSettingBlockA0 = false;
    bool WriteProtSettingBlockA1 = false;
    bool WriteLogSettingBlock0 = false;
    bool WriteLogSettingBlock1 = false;
    bool WriteLogSettingBlock2 = false;
    bool WriteStartSettingBlock0 = false;
    bool WriteRTD_SettingBlock0 = false;
    bool WriteAnaSettingBlock0 = false;
    bool WriteIO_ExpSettingBlock0 = false;
    bool WriteIntCommsSettingBlock0 = false;
    bool WriteIntCommsSettingBlock1 = false;
    bool WriteIntCommsSettingBlock2 = false;
    bool WriteIntCommsSettingBlock3 = false;
    bool WriteIntCommsSettingBlock4 = false;
    bool WriteExtCommsSettingBlock0 = false;
    bool WriteExtCommsSettingBlock1 = false;
    bool WriteExtCommsSettingBlock2 = false;
    bool WriteExtCommsSettingBlock3 = false;
    bool WriteExtCommsSettingBlock4 = false;
    bool WriteStatSettingBlock0 = false;
    bool WriteRTC_SettingBlock0 = false;
    bool WriteDescSettingBlock0 = false;
    bool WriteDescSettingBlock1 = false;
    bool WriteDescSettingBlock2 = false;
    bool WriteDescSettingBlock3 = false;
    bool WriteDescSettingBlock4 = false;
    bool WriteDescSettingBlock5 = false;
    bool WriteGOT_CommsSettingBlock0 = false;
    bool WriteGOT_CommsSettingBlock1 = false;
    bool WriteGOT_CommsSettingBlock2 = false;
    bool WriteSpecialCommandBlock0 = false;
    bool WriteSettingsToRelay = false;       // a full settings write is running
    bool WriteResetFaultBlock = false;

    // Lowers every request flag (a new connection starts with nothing asked for).
    void clearRequestFlags() { *this = BlockRequestFlags{}; }
};

struct BlockArrivalFlags {
    bool UpdateProtSetBlock0 = false;
    bool UpdateProtSetBlock1 = false;
    bool UpdateProtSetBlockA0 = false;
    bool UpdateProtLogBlock0 = false;
    bool UpdateStartLogBlock0 = false;
    bool UpdateRTD_SettingBlock0 = false;
    bool UpdateAnaSettingBlock0 = false;
    bool UpdateIO_ModSettingBlock0 = false;
    bool UpdateIntCommsBlock0 = false;
    bool UpdateIntCommsBlock1 = false;
    bool UpdateIntCommsBlock2 = false;
    bool UpdateExtCommsBlock0 = false;
    bool UpdateExtCommsBlock1 = false;
    bool UpdateExtCommsBlock2 = false;
    bool UpdateStatsSettingBlock0 = false;
    bool UpdateDescSettingBlock0 = false;
    bool UpdateDescSettingBlock1 = false;
    bool UpdateDescSettingBlock2 = false;
    bool UpdateGOT_CommsBlock0 = false;
    bool UpdateGOT_CommsBlock1 = false;
    bool UpdateCalibrationBlock0 = false;
    // Group flags: every block of the group has arrived.
    bool UpdateProtSetComplete = false;
    bool UpdateProtLogComplete = false;
    bool UpdateStartLogComplete = false;
    bool UpdateRTD_SettingComplete = false;
    bool UpdateAnaSettingComplete = false;
    bool UpdateIO_ModSettingComplete = false;
    bool UpdateIntCommsSetComplete = false;
    bool UpdateExtCommsSetComplete = false;
    bool UpdateStatsSettingComplete = false;
    bool UpdateDescSettingComplete = false;
    bool UpdateGOT_CommsSetComplete = false;
    bool UpdateCalibrationComplete = false;
};

using RequestFlag = bool BlockRequestFlags::*;
using ArrivalFlag = bool BlockArrivalFlags::*;
