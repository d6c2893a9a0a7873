// The calculator screen: every block of the workspace, wired to the screen state.

import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { useNavigate, useSearchParams } from 'react-router';
import { Eraser, FilePlus2, Sparkles, Zap } from 'lucide-react';
import type { AllowanceEngine, CalculationResult, ItemResult } from '../../engine/types';
import { Button } from '../../shell/ui/Button';
import { showAlert } from '../../shell/ui/dialogs';
import { buildCertificateData, type CertificateInput } from '../documents/certificate/certificateData';
import { exportCertificateXlsx } from '../documents/certificate/exportCertificate';
import { printCertificate } from '../documents/certificate/printCertificate';
import { buildFormHtml, formInputFrom, printForm, saveForm } from '../documents/forms/formExport';
import type { FormKey } from '../documents/forms/formInput';
import { exportRequestDocx } from '../documents/request/exportRequest';
import type { RequestDocumentInput } from '../documents/request/requestDocx';
import { groupedActiveItems } from '../model/activeItems';
import type { InstitutionDetails } from '../model/institution';
import { useCalculatorState } from '../model/useCalculatorState';
import type { ArchiveRecord, CalcForm } from '../model/types';
import { NormsReference } from '../reference/NormsReference';
import { ArchivePanel, archiveHighlight } from './ArchivePanel';
import { CertificateDialog } from './CertificateDialog';
import { DocumentPreview } from './DocumentPreview';
import { EmployeeBlock } from './EmployeeBlock';
import { InstitutionPanel } from './InstitutionPanel';
import { IssueLog } from './IssueLog';
import { ItemDetailModal } from './ItemDetailModal';
import { LockBanner } from './LockBanner';
import { PeriodsSection } from './PeriodsSection';
import { ResultsSection } from './ResultsSection';
import { SummaryCards } from './SummaryCards';

const EMPTY_RESULTS = new Map<string, ItemResult>();

function requestInput(result: CalculationResult, form: CalcForm, inst: InstitutionDetails): RequestDocumentInput {
  return {
    employeeFio: form.employeeFio,
    employeeRank: form.employeeRank,
    institution: inst.institution,
    region: inst.region,
    bossRank: inst.bossRank,
    bossName: inst.bossName,
    okbiRank: inst.okbiRank,
    okbiName: inst.okbiName,
    accTitle: inst.accTitle,
    accRank: inst.accRank,
    accName: inst.accName,
    periods: form.periods,
    results: result.results,
    processedPeriods: result.processedPeriods,
  };
}

function certificateInput(
  engine: AllowanceEngine,
  result: CalculationResult,
  form: CalcForm,
  inst: InstitutionDetails,
): CertificateInput {
  return {
    rules: engine,
    employeeFio: form.employeeFio,
    employeeRank: form.employeeRank,
    employeePosition: form.employeePosition,
    deputyName: form.deputyName,
    institution: inst.institution,
    region: inst.region,
    okbiName: inst.okbiName,
    periods: form.periods,
    results: result.results,
    processedPeriods: result.processedPeriods,
    customPrices: form.customPrices,
  };
}

export function CalculatorScreen({ engine }: { engine: AllowanceEngine }) {
  const s = useCalculatorState(engine);
  const { form, outcome, institution } = s;
  const result = outcome.ok ? outcome.result : null;
  const [detailId, setDetailId] = useState<string | null>(null);
  const [params] = useSearchParams();
  const navigate = useNavigate();
  const sampleRequested = useRef(false);

  // "/calc?sample=true" fills the sample once; the address then drops the flag, so a reload keeps the user's work.
  useEffect(() => {
    if (params.get('sample') === 'true' && !sampleRequested.current) {
      sampleRequested.current = true;
      s.loadSample();
      navigate('/calc', { replace: true });
    }
  }, [params, navigate, s]);

  const resultsById = useMemo(
    () => (result ? new Map(result.results.map((r) => [r.id, r])) : EMPTY_RESULTS),
    [result],
  );
  const groups = useMemo(
    () => groupedActiveItems(engine, result?.groupedItems ?? null, form.gender, form.periods),
    [engine, result, form.gender, form.periods],
  );

  /** Exports need a calculation that did not fail; the figures come from the live result. */
  const withResult = useCallback((action: (r: CalculationResult) => void) => {
    if (!outcome.ok) {
      void showAlert(`Расчет не выполнен из-за ошибки модуля расчета, документ не сформирован.\n${outcome.error}`);
      return;
    }
    action(outcome.result);
  }, [outcome]);

  const exportForm = useCallback((key: FormKey) => withResult((r) => {
    const current = s.prepareExport();
    void saveForm(key, formInputFrom(r, current, institution.details));
  }), [withResult, s, institution.details]);

  const printFormKey = useCallback((key: FormKey) => withResult((r) => {
    const current = s.prepareExport();
    printForm(key, formInputFrom(r, current, institution.details));
  }), [withResult, s, institution.details]);

  const exportWord = useCallback(() => withResult((r) => {
    const current = s.prepareExport();
    void exportRequestDocx(requestInput(r, current, institution.details));
  }), [withResult, s, institution.details]);

  const exportCertificate = useCallback(() => withResult((r) => {
    void exportCertificateXlsx(certificateInput(engine, r, form, institution.details)).then((ok) => {
      if (ok) s.markExported();
    });
  }), [withResult, s, engine, form, institution.details]);

  const printCert = useCallback(() => withResult((r) => {
    try {
      printCertificate(buildCertificateData(certificateInput(engine, r, form, institution.details)));
    } catch (error) {
      console.error('Certificate print failed:', error);
      void showAlert('Ошибка создания документа для печати.');
    }
  }), [withResult, engine, form, institution.details]);

  const { loadRecord, removeRecord } = s;
  const onLoadRecord = useCallback((r: ArchiveRecord) => void loadRecord(r), [loadRecord]);
  const onDeleteRecord = useCallback((r: ArchiveRecord) => void removeRecord(r), [removeRecord]);

  const detailItem = detailId ? resultsById.get(detailId) ?? null : null;
  const issueLogDisabled = form.isLocked && !s.editing;
  const lastNorm = form.periods[form.periods.length - 1]?.norm ?? 2;

  return (
    <div className="mx-auto flex max-w-6xl flex-col gap-5 px-4 py-6" data-testid="calculator-screen">
      <header>
        <h1 className="text-2xl font-bold text-white">Расчет компенсации и удержания</h1>
        <p className="text-sm text-slate-400">Калькулятор вещевого имущества ЗАРН</p>
      </header>

      {!outcome.ok && (
        <div className="rounded-2xl border border-rose-500/50 bg-rose-950/40 p-4 text-sm text-rose-100" role="alert" data-testid="calc-failed">
          <p className="font-bold">Ошибка расчета: суммы не определены</p>
          <p>Модуль расчета не смог обработать введенные данные. Суммы не показаны, чтобы не выдать неверный результат. Проверьте периоды и количества или обновите страницу.</p>
          <p className="mt-1 text-xs text-rose-200/80">{outcome.error}</p>
        </div>
      )}

      <SummaryCards
        cardsRef={s.summaryRef}
        locked={form.isLocked}
        failed={!outcome.ok}
        totalComp={result?.totalComp ?? 0}
        totalDed={result?.totalDed ?? 0}
        finalBalance={result?.finalBalance ?? 0}
        formatCurrency={engine.formatCurrency}
        onExport={exportForm}
        onPrint={printFormKey}
        onPreview={() => s.setPreviewOpen(true)}
      />

      {s.sampleNote && (
        <div className="rounded-2xl border border-teal-400/40 bg-teal-950/40 p-4 text-sm text-teal-100" role="status" data-testid="sample-note">
          <p className="font-bold">✨ Образец расчета загружен!</p>
          <p>Нормы, периоды и цены рассчитаны автоматически. Все суммы готовы в сводных карточках выше.</p>
        </div>
      )}

      <InstitutionPanel details={institution.details} locked={institution.locked} onChange={s.changeInstitution} onToggleLock={s.toggleInstitutionLock} />
      <EmployeeBlock form={form} onChange={s.update} onGender={s.setGender} />
      <PeriodsSection engine={engine} periods={form.periods} gender={form.gender} onUpdate={s.updatePeriod} onAdd={s.addPeriod} onDelete={s.deletePeriod} />
      <ArchivePanel records={s.archive} highlightFio={archiveHighlight(form.employeeFio, form.isLocked)} onLoad={onLoadRecord} onEdit={s.editRecord} onDelete={onDeleteRecord} />
      <IssueLog
        groups={groups}
        results={resultsById}
        periods={form.periods}
        group={form.dismissalGroup}
        itemTotals={form.itemTotals}
        customPrices={form.customPrices}
        disabled={issueLogDisabled}
        maxIssued={engine.MAX_ISSUED_COUNT}
        onIssued={s.setItemTotal}
        onPrice={s.setCustomPrice}
        onDetail={setDetailId}
      />

      {form.isLocked && (
        <LockBanner editing={s.editing} canSave={!!form.loadedRecordId} onCancel={s.cancelEditing} onSave={s.saveEdits} />
      )}

      <div className="flex flex-wrap gap-3" data-testid="actions">
        <Button size="lg" icon={<Zap size={18} />} onClick={s.calculate}>
          {form.isLocked ? 'Обновить расчет ⚡' : 'Выполнить расчет ⚡'}
        </Button>
        <Button size="lg" variant="secondary" icon={<FilePlus2 size={18} />} onClick={s.newCalculation}>➕ Новый расчет</Button>
        <Button size="lg" variant="ghost" icon={<Eraser size={18} />} onClick={s.newCalculation}>Очистить форму</Button>
        <Button size="lg" variant="secondary" icon={<Sparkles size={18} />} onClick={s.loadSample}>✨ Образец (3 сек)</Button>
      </div>

      {form.isLocked && result && <ResultsSection engine={engine} result={result} group={form.dismissalGroup} />}

      <NormsReference engine={engine} gender={form.gender} climateZone={form.climateZone} initialNorm={lastNorm} />

      <ItemDetailModal
        item={detailItem}
        group={form.dismissalGroup}
        formatCurrency={engine.formatCurrency}
        pieceDates={(item, index) => {
          const d = item.periodDetails[index];
          const piece = d && result?.processedPeriods.find((p) => p.pIndex === d.pIndex && p.type === d.type);
          return piece ? { start: piece.start, end: piece.end } : null;
        }}
        onClose={() => setDetailId(null)}
      />

      <CertificateDialog
        open={s.certificateOpen}
        onClose={() => s.setCertificateOpen(false)}
        employeeRank={form.employeeRank}
        employeePosition={form.employeePosition}
        deputyName={form.deputyName}
        institution={institution.details.institution}
        region={institution.details.region}
        onPositionChange={(employeePosition) => s.update({ employeePosition }, false)}
        onDeputyNameChange={(deputyName) => s.update({ deputyName }, false)}
        onGenerate={() => s.confirmCertificate({})}
      />

      <DocumentPreview
        open={s.previewOpen}
        onClose={() => s.setPreviewOpen(false)}
        transfer={form.dismissalGroup === 'T'}
        institution={institution.details.institution}
        employeeRank={form.employeeRank}
        employeeFio={form.employeeFio}
        totalComp={result?.totalComp ?? 0}
        totalDed={result?.totalDed ?? 0}
        formatCurrency={engine.formatCurrency}
        formHtml={(key) => (result ? buildFormHtml(key, formInputFrom(result, form, institution.details)) : '')}
        certificateData={() => (result && result.results.length > 0 ? buildCertificateData(certificateInput(engine, result, form, institution.details)) : null)}
        onWord={exportWord}
        onExcel={exportForm}
        onPrint={printFormKey}
        onCertificateExcel={exportCertificate}
        onCertificatePrint={printCert}
      />
    </div>
  );
}
