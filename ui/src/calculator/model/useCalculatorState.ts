// The calculator screen's working state and every action on it. Persistence goes through draft.ts,
// archive.ts and institution.ts; this hook only orders the steps.

import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import type { AllowanceEngine } from '../../engine/types';
import { getCurrentUser } from '../../shell/account/currentUser';
import { subscribeToZarnOfficials } from '../../shell/settings/officials';
import { showAlert, showConfirm } from '../../shell/ui/dialogs';
import {
  deleteRecord as deleteArchiveRecord,
  formFromRecord,
  LOCAL_USER_ID,
  loadArchive,
  saveCalculation,
  saveQuantities,
} from './archive';
import { runCalculation } from './calculation';
import { clearDraft, loadDraft, saveDraft } from './draft';
import {
  loadInstitution,
  mergeOfficials,
  saveInstitutionField,
  setInstitutionLock,
  type InstitutionDetails,
  type InstitutionField,
} from './institution';
import { issuedCountValue, priceValue } from './numberInput';
import { MAX_PERIODS, nextPeriod } from './periods';
import { fillSampleInstitution, sampleForm } from './sample';
import { defaultForm, emptyPeriod, type ArchiveRecord, type CalcForm, type Gender, type PeriodInput } from './types';

export const SAMPLE_NOTE_MS = 7000;

export function useCalculatorState(engine: AllowanceEngine) {
  const [form, setForm] = useState<CalcForm>(loadDraft);
  const [editing, setEditing] = useState(false);
  const [archive, setArchive] = useState<ArchiveRecord[]>(loadArchive);
  const [institution, setInstitution] = useState(loadInstitution);
  const [sampleNote, setSampleNote] = useState(false);
  const [certificateOpen, setCertificateOpen] = useState(false);
  const [previewOpen, setPreviewOpen] = useState(false);
  const exportedRef = useRef(false);
  const summaryRef = useRef<HTMLDivElement | null>(null);
  const skipDraftWrite = useRef(true);
  const sampleTimer = useRef<ReturnType<typeof setTimeout> | null>(null);

  // Every change of the form rewrites the draft; the first render only restored it, and a new
  // calculation removes it instead.
  useEffect(() => {
    if (skipDraftWrite.current) {
      skipDraftWrite.current = false;
      return;
    }
    saveDraft(form);
  }, [form]);

  useEffect(
    () => subscribeToZarnOfficials((officials) => {
      setInstitution((current) => ({ ...current, details: mergeOfficials(current.details, officials) }));
    }),
    [],
  );

  useEffect(() => () => {
    if (sampleTimer.current) clearTimeout(sampleTimer.current);
  }, []);

  const outcome = useMemo(
    () => runCalculation(engine, form),
    // eslint-disable-next-line react-hooks/exhaustive-deps -- only the calculation's inputs: names and the lock do not change the figures
    [engine, form.periods, form.gender, form.climateZone, form.itemTotals, form.customPrices, form.dismissalGroup],
  );

  /** Changes that make exported documents stale (issued counts alone do not). */
  const update = useCallback((patch: Partial<CalcForm>, staleDocuments = true) => {
    if (staleDocuments) exportedRef.current = false;
    setForm((f) => ({ ...f, ...patch }));
  }, []);

  const setGender = useCallback((gender: Gender) => {
    exportedRef.current = false;
    setForm((f) => (f.gender === gender ? f : { ...f, gender, periods: [emptyPeriod()], itemTotals: {}, customPrices: {} }));
  }, []);

  const updatePeriod = useCallback((id: number, patch: Partial<PeriodInput>) => {
    exportedRef.current = false;
    setForm((f) => ({ ...f, periods: f.periods.map((p) => (p.id === id ? { ...p, ...patch } : p)) }));
  }, []);

  const addPeriod = useCallback(() => {
    exportedRef.current = false;
    setForm((f) => (f.periods.length >= MAX_PERIODS ? f : { ...f, periods: [...f.periods, nextPeriod(f.periods, engine.parseDate)] }));
  }, [engine]);

  const deletePeriod = useCallback((id: number) => {
    exportedRef.current = false;
    setForm((f) => (f.periods.length > 1 ? { ...f, periods: f.periods.filter((p) => p.id !== id) } : f));
  }, []);

  const setItemTotal = useCallback((itemId: string, value: number | null) => {
    setForm((f) => ({ ...f, itemTotals: { ...f.itemTotals, [itemId]: issuedCountValue(value, engine.MAX_ISSUED_COUNT) } }));
  }, [engine]);

  const setCustomPrice = useCallback((itemId: string, value: number | null) => {
    exportedRef.current = false;
    setForm((f) => ({ ...f, customPrices: { ...f.customPrices, [itemId]: priceValue(value) } }));
  }, []);

  const refreshArchive = useCallback(() => setArchive(loadArchive()), []);

  const scrollToSummary = useCallback(() => {
    setTimeout(() => summaryRef.current?.scrollIntoView({ behavior: 'smooth', block: 'start' }), 50);
  }, []);

  /** Locks the calculation and saves it to the archive; reads the latest form through the updater. */
  const calculationStep = useCallback((current: CalcForm): CalcForm => {
    exportedRef.current = false;
    let next: CalcForm = { ...current, isLocked: true };
    if (current.employeeFio.trim()) {
      try {
        const id = saveCalculation(next, getCurrentUser()?.id ?? LOCAL_USER_ID);
        next = { ...next, loadedRecordId: id };
      } catch (error) {
        console.error('Failed to save the calculation to the archive:', error);
        void showAlert('Не удалось сохранить расчет в локальный архив. Расчет выполнен, но не сохранен.');
      }
    }
    setEditing(false);
    setForm(next);
    refreshArchive();
    return next;
  }, [refreshArchive]);

  const formRef = useRef(form);
  formRef.current = form;

  const calculate = useCallback(() => {
    const current = formRef.current;
    if (!current.employeeFio.trim()) {
      void showAlert('Пожалуйста, заполните ФИО сотрудника перед выполнением расчета!');
      return;
    }
    if (current.dismissalGroup === 'T') {
      setCertificateOpen(true);
      return;
    }
    calculationStep(current);
    scrollToSummary();
  }, [calculationStep, scrollToSummary]);

  /** Runs the calculation step unless the documents are up to date, then marks them exported. */
  const prepareExport = useCallback((): CalcForm => {
    let current = formRef.current;
    if (!exportedRef.current) current = calculationStep(current);
    exportedRef.current = true;
    return current;
  }, [calculationStep]);

  /** The certificate export sets the mark only. */
  const markExported = useCallback(() => {
    exportedRef.current = true;
  }, []);

  /** After the certificate dialog: the calculation step, then the preview. */
  const confirmCertificate = useCallback((patch: Partial<CalcForm>) => {
    setCertificateOpen(false);
    calculationStep({ ...formRef.current, ...patch });
    setPreviewOpen(true);
  }, [calculationStep]);

  const loadRecord = useCallback(async (record: ArchiveRecord, editMode = false) => {
    const ok = await showConfirm(`Загрузить расчет для ${record.employee_fio}? Текущие несохраненные данные будут стерты.`, {
      confirmText: 'Загрузить',
    });
    if (!ok) return;
    exportedRef.current = false;
    setForm((f) => formFromRecord(record, f));
    setEditing(editMode);
  }, []);

  const editRecord = useCallback((record: ArchiveRecord) => {
    const current = formRef.current;
    if (current.loadedRecordId === record.id && current.isLocked) {
      setEditing(true);
      return;
    }
    void loadRecord(record, true);
  }, [loadRecord]);

  const saveEdits = useCallback(() => {
    const current = formRef.current;
    if (!current.loadedRecordId) return;
    try {
      saveQuantities(current.loadedRecordId, current);
    } catch (error) {
      console.error('Failed to save quantities:', error);
      void showAlert('Не удалось сохранить изменения локально.');
      return;
    }
    refreshArchive();
    setEditing(false);
    void showAlert('Изменения в количестве предметов успешно сохранены локально!');
  }, [refreshArchive]);

  const removeRecord = useCallback(async (record: ArchiveRecord) => {
    const ok = await showConfirm('Удалить расчет из облачного архива?', { confirmText: 'Удалить', danger: true });
    if (!ok) return;
    try {
      deleteArchiveRecord(record.id);
    } catch (error) {
      console.error('Failed to delete the archive record:', error);
      void showAlert('Ошибка удаления локального архива.');
      return;
    }
    refreshArchive();
    if (formRef.current.loadedRecordId === record.id) {
      setForm((f) => ({ ...f, loadedRecordId: null, isLocked: false }));
      setEditing(false);
    }
  }, [refreshArchive]);

  const newCalculation = useCallback(() => {
    exportedRef.current = false;
    skipDraftWrite.current = true;
    clearDraft();
    setEditing(false);
    setForm((f) => ({ ...defaultForm(), employeePosition: f.employeePosition, deputyName: f.deputyName, climateZone: f.climateZone }));
  }, []);

  const institutionRef = useRef(institution);
  institutionRef.current = institution;

  const changeInstitution = useCallback((field: InstitutionField, value: string) => {
    const current = institutionRef.current;
    const details: InstitutionDetails = { ...current.details, [field]: value };
    saveInstitutionField(field, details, current.locked);
    institutionRef.current = { ...current, details };
    setInstitution(institutionRef.current);
  }, []);

  const toggleInstitutionLock = useCallback(() => {
    const current = institutionRef.current;
    const locked = !current.locked;
    setInstitutionLock(locked, current.details);
    institutionRef.current = { ...current, locked };
    setInstitution(institutionRef.current);
  }, []);

  const loadSample = useCallback(() => {
    const details = fillSampleInstitution(institutionRef.current.details);
    setInstitutionLock(true, details);
    institutionRef.current = { details, locked: true };
    setInstitution(institutionRef.current);
    exportedRef.current = false;
    setEditing(false);
    setForm((f) => sampleForm(f));
    setSampleNote(true);
    if (sampleTimer.current) clearTimeout(sampleTimer.current);
    sampleTimer.current = setTimeout(() => setSampleNote(false), SAMPLE_NOTE_MS);
    scrollToSummary();
  }, [scrollToSummary]);

  return {
    form, outcome, editing, archive, institution, sampleNote, summaryRef,
    certificateOpen, setCertificateOpen, previewOpen, setPreviewOpen,
    update, setGender, updatePeriod, addPeriod, deletePeriod, setItemTotal, setCustomPrice,
    calculate, prepareExport, markExported, confirmCertificate,
    loadRecord, editRecord, saveEdits, removeRecord, cancelEditing: () => setEditing(false),
    newCalculation, changeInstitution, toggleInstitutionLock, loadSample,
  };
}

export type CalculatorState = ReturnType<typeof useCalculatorState>;
