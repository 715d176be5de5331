#pragma once

// The maker's licence agreement shown on the second first-run page.
const char* LicenseAgreementText();
