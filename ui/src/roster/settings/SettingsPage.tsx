// "/raznoryadka/settings": everything the roster documents need besides the roster itself, in this order: the
// shift codes, the institution and signatures, the production calendar and the backup of the roster data.
import { useEffect } from 'react';
import { loadCloudSettings } from '../../shell/settings/cloudSettings';
import { RosterPageHeader } from '../frame/RosterPageHeader';
import { BackupSection } from './BackupSection';
import { InstitutionSection } from './InstitutionSection';
import { ProductionCalendarSection } from './ProductionCalendarSection';
import { ShiftRulesEditor } from './ShiftRulesEditor';
import { CloudSyncSection } from '../sync/CloudSyncSection';

export default function SettingsPage() {
  useEffect(() => {
    void loadCloudSettings();
  }, []);
  return (
    <div className="flex flex-col gap-4 p-1" data-testid="settings-page">
      <RosterPageHeader
        title="Настройки и правила модуля"
        subtitle="Реквизиты учреждения, правила смен, расчетные часы, подписывающие лица и производственный календарь."
      />
      <ShiftRulesEditor />
      <InstitutionSection />
      <ProductionCalendarSection />
      <BackupSection />
      <CloudSyncSection />
    </div>
  );
}
